// Where a Display draws on a desktop: a window, or, for screenshots
// without a desktop, a hidden window or SDL's EGL "offscreen" driver.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <string_view>

#include "engine/render/display.h"
#include "engine/render/window/sdl_window_backend.h"

namespace curbside::detail {

namespace {

constexpr const char* kHiddenTitle = "Curbside";

bool DesktopAvailable() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver != nullptr &&
      (std::string_view(driver) == "dummy" || std::string_view(driver) == "offscreen")) {
    return false;
  }
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

std::unique_ptr<Display> OpenHidden(int width, int height) {
  return std::make_unique<Display>(std::make_unique<SdlWindowBackend>(
      SdlWindowBackend::Surface::Hidden, width, height, kHiddenTitle));
}

// Forces the EGL driver for one video start-up only, so a later window gets
// the desktop again.
std::unique_ptr<Display> OpenOnOffscreenDriver(int width, int height) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  try {
    auto display = OpenHidden(width, height);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return display;
  } catch (const DisplayError& error) {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    throw DisplayError(std::string("cannot draw offscreen: ") + error.what());
  }
}

}  // namespace

std::unique_ptr<Display> Display::OpenWindow(int width, int height, const std::string& title) {
  return std::make_unique<Display>(
      std::make_unique<SdlWindowBackend>(SdlWindowBackend::Surface::Window, width, height, title));
}

std::unique_ptr<Display> Display::OpenOffscreen(int width, int height) {
  if (DesktopAvailable()) {
    try {
      return OpenHidden(width, height);
    } catch (const DisplayError&) {
      // A desktop without usable GL (a remote X server, say): EGL may still work.
    }
  }
  return OpenOnOffscreenDriver(width, height);
}

}  // namespace curbside::detail
