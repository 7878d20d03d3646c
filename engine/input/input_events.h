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

struct InputEvents {
  std::vector<KeyEvent> keys;
  std::vector<PointerEvent> pointers;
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
