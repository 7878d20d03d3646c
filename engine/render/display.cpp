// Choosing where a Display draws: a desktop window, or, for screenshots
// without a desktop, a hidden window or SDL's EGL "offscreen" driver.
#include "engine/render/display.h"

#include <SDL2/SDL.h>
#include <stb_image_write.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/render/gfx/gl_device.h"
#include "engine/render/text_atlas.h"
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

std::vector<std::uint8_t> DropAlpha(const std::vector<std::uint8_t>& rgba) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(rgba.size() / 4 * 3);
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
  }
  return rgb;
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

Display::Display(std::unique_ptr<WindowBackend> window)
    : window_(std::move(window)),
      device_(std::make_unique<GlDevice>(window_->glLoader())),
      renderer_(std::make_unique<Renderer>(*device_, TextAtlas::Default())) {}

Display::~Display() = default;

void Display::Present(const RenderScene& scene, const DrawList& ui) {
  const int width = window_->width();
  const int height = window_->height();
  if (width <= 0 || height <= 0) return;
  if (!window_->visible()) {
    renderer_->DrawOffscreen(scene, ui, width, height);
    return;
  }
  renderer_->DrawToWindow(scene, ui, width, height);
  window_->Present();
}

void Display::Present(const DrawList& ui) {
  Present(RenderScene{}, ui);
}

void Display::SaveScreenshot(const DrawList& ui, const std::string& path) {
  SaveScreenshot(RenderScene{}, ui, path);
}

void Display::SaveScreenshot(const RenderScene& scene, const DrawList& ui,
                             const std::string& path) {
  const int width = window_->width();
  const int height = window_->height();
  if (width <= 0 || height <= 0) throw DisplayError("cannot take a screenshot of an empty window");
  // A window's shot is its own frame, so that it shows what the player sees.
  std::vector<std::uint8_t> rgba;
  if (window_->visible()) {
    renderer_->DrawToWindow(scene, ui, width, height);
    rgba = renderer_->ReadWindow(width, height);
  } else {
    renderer_->DrawOffscreen(scene, ui, width, height);
    rgba = renderer_->ReadOffscreen();
  }
  const std::vector<std::uint8_t> rgb = DropAlpha(rgba);
  if (stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) == 0) {
    throw DisplayError("cannot write screenshot " + path);
  }
}

}  // namespace curbside::detail
