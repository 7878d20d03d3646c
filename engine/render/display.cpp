// Choosing where a Display draws: a desktop window, or, for screenshots
// without a desktop, a hidden window or SDL's EGL "offscreen" driver.
#include "engine/render/display.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string_view>

#include "engine/render/sdl_display.h"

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

// Forces the EGL driver for one video start-up only, so a later window gets
// the desktop again.
std::unique_ptr<Display> OpenOnOffscreenDriver(int width, int height) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  try {
    auto display =
        std::make_unique<SdlDisplay>(SdlDisplay::Surface::Hidden, width, height, kHiddenTitle);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return display;
  } catch (const DisplayError& error) {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    throw DisplayError(std::string("cannot draw offscreen: ") + error.what());
  }
}

}  // namespace

std::unique_ptr<Display> Display::OpenWindow(int width, int height, const std::string& title) {
  return std::make_unique<SdlDisplay>(SdlDisplay::Surface::Window, width, height, title);
}

std::unique_ptr<Display> Display::OpenOffscreen(int width, int height) {
  if (DesktopAvailable()) {
    try {
      return std::make_unique<SdlDisplay>(SdlDisplay::Surface::Hidden, width, height, kHiddenTitle);
    } catch (const DisplayError&) {
      // A desktop without usable GL (a remote X server, say): EGL may still work.
    }
  }
  return OpenOnOffscreenDriver(width, height);
}

}  // namespace curbside::detail
