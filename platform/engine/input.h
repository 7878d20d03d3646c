// Keyboard, pointer and the Back key, as seen by the game during one frame.
#pragma once

#include <glm/glm.hpp>
#include <string>

namespace curbside {

// Key names are SDL's names in lower case: "escape", "space", "a", "left".
namespace KeyCode {
inline constexpr const char* Escape = "escape";
inline constexpr const char* Pause = "pause";  // also a controller's Start
}  // namespace KeyCode

class Input {
 public:
  static bool GetKey(const std::string& name);      // held
  static bool GetKeyDown(const std::string& name);  // went down this frame
  static bool GetKeyUp(const std::string& name);    // went up this frame
  // The Back key: Escape on desktop, the back button on a phone.
  static bool GetBackKeyDown() { return GetKeyDown(KeyCode::Escape); }

  static glm::vec2 mousePosition();  // pixels, origin at the top left
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  // The device has a touch screen: the system lists one, or a finger has
  // touched the window. Once true it stays true for the rest of the run.
  static bool touchScreen();
};

enum class SleepTimeout { SystemSetting, NeverSleep };

class Screen {
 public:
  static int width();
  static int height();
  static SleepTimeout sleepTimeout();
  static void SetSleepTimeout(SleepTimeout timeout);
};

}  // namespace curbside
