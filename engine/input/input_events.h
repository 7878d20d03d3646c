// Raw input of one frame: produced by the window backend (or a scenario
// script) and consumed by the input state and the UI.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace curbside::detail {

struct KeyEvent {
  std::string name;  // SDL key name in lower case; the phone back button is "escape"
  bool down = true;
};

struct PointerEvent {
  enum class Phase { Down, Up, Move };
  Phase phase = Phase::Down;
  glm::vec2 position{0.0f};  // pixels of the drawable area, origin top left
  int pointerId = 0;         // 0 for the mouse, 1+ for fingers
};

// Game controllers: the controls the game reads, in SDL's order.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, kCount };
enum class GamepadButton {
  South,
  East,
  West,
  North,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight
};

struct GamepadEvent {
  enum class Kind { Connected, Disconnected, Axis, Button };
  Kind kind = Kind::Axis;
  int pad = 0;         // the same for every event of one controller while it is plugged in
  int control = 0;     // a GamepadAxis or GamepadButton
  float value = 0.0f;  // sticks -1..1 (right and down positive), triggers 0..1, buttons 0 or 1
};

struct InputEvents {
  std::vector<KeyEvent> keys;
  std::vector<PointerEvent> pointers;
  std::vector<GamepadEvent> gamepads;
  // Whether the device has an accelerometer, once the window knows.
  std::optional<bool> tiltSensor;
  // Whether the system lists a touch screen, once the window knows.
  std::optional<bool> touchScreen;
  // The latest accelerometer reading, m/s² in screen axes (x right, y up,
  // z out of the screen); at rest it points away from the ground.
  std::optional<glm::vec3> acceleration;
  bool quit = false;
  // Set when the application went to the background (true) or came back (false).
  std::optional<bool> applicationPaused;
  // Set when the window lost the keyboard focus (false) or got it back (true).
  std::optional<bool> windowFocused;
  int resizedWidth = 0;  // non-zero when the drawable area changed size
  int resizedHeight = 0;
  void Clear() { *this = InputEvents(); }
};

}  // namespace curbside::detail
