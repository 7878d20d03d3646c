// Keyboard and pointer state of the current frame, and the screen's size.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/input/input_events.h"
#include "platform/engine/input.h"

namespace curbside::detail {

struct GamepadState {
  std::array<float, static_cast<std::size_t>(GamepadAxis::kCount)> axes{};
  std::set<int> buttons;   // held
  std::set<int> wentDown;  // pressed this frame
  float axis(GamepadAxis which) const { return axes[static_cast<std::size_t>(which)]; }
  bool held(GamepadButton which) const { return buttons.count(static_cast<int>(which)) > 0; }
  bool pressed(GamepadButton which) const { return wentDown.count(static_cast<int>(which)) > 0; }
};

class InputState {
 public:
  static InputState& Get();
  // Applies the events of a new frame; keys that went down or up last frame are forgotten.
  void BeginFrame(const InputEvents& events);
  void ApplyGamepad(const GamepadEvent& event);
  // A key held or let go this frame, as a key event does it.
  void ApplyKey(const std::string& name, bool down);

  // This frame's pointer events, for the widgets, and the application's
  // move to the background (true) or back (false), for the services.
  std::vector<PointerEvent> pointers;
  std::optional<bool> applicationPaused;
  std::optional<bool> windowFocused;  // the window lost (false) or got (true) the focus

  std::set<std::string> held;
  std::set<std::string> wentDown;
  std::set<std::string> wentUp;
  glm::vec2 mousePosition{0.0f};
  bool mouseHeld = false;
  bool mouseWentDown = false;
  std::map<int, GamepadState> gamepads;  // plugged in, by pad
  // The last frame in which a vehicle read the pads to drive, so that menus
  // leave the sticks to it.
  int padsDroveFrame = -1;
  bool tiltSensor = false;
  // Listed by the system, or a finger went down (pointer 1+).
  bool touchScreen = false;
  glm::vec3 acceleration{0.0f, 9.81f, 0.0f};  // upright until the sensor says otherwise
  int screenWidth = 1280;
  int screenHeight = 720;
  SleepTimeout sleepTimeout = SleepTimeout::SystemSetting;
};

}  // namespace curbside::detail
