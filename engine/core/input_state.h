// Keyboard and pointer state of the current frame, and the screen's size.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/input/input_events.h"
#include "platform/engine/input.h"

namespace curbside::detail {

class InputState {
 public:
  static InputState& Get();
  // Applies the events of a new frame; keys that went down or up last frame are forgotten.
  void BeginFrame(const InputEvents& events);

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
  int screenWidth = 1280;
  int screenHeight = 720;
  SleepTimeout sleepTimeout = SleepTimeout::SystemSetting;
};

}  // namespace curbside::detail
