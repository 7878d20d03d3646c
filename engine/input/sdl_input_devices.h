// The input devices beside the keyboard, mouse and touch screen, read with
// SDL: game controllers, opened as they are plugged in and closed as they
// go, and the accelerometer where the device has one.
#pragma once

#include <SDL2/SDL.h>

#include <map>

#include "engine/input/input_events.h"

namespace curbside::detail {

class SdlInputDevices {
 public:
  SdlInputDevices();
  ~SdlInputDevices();
  SdlInputDevices(const SdlInputDevices&) = delete;
  SdlInputDevices& operator=(const SdlInputDevices&) = delete;

  // Says once whether there is a tilt sensor and a touch screen.
  void Announce(InputEvents& out);
  // Translates a controller or sensor event; false for any other event.
  bool Translate(const SDL_Event& event, InputEvents& out);

 private:
  void Connect(int deviceIndex, InputEvents& out);
  void Disconnect(SDL_JoystickID pad, InputEvents& out);

  bool controllersStarted_ = false;
  bool sensorsStarted_ = false;
  bool announced_ = false;
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
  SDL_Sensor* accelerometer_ = nullptr;
};

}  // namespace curbside::detail
