// Drawing a Display's frames and screenshots; where it draws is the
// platform's (sdl_display_open.cpp, html5_display_open.cpp).
#include "engine/render/display.h"

#include <stb_image_write.h>

#include <cstdint>
#include <vector>

#include "engine/render/gfx/gl_device.h"
#include "engine/render/text_atlas.h"

namespace curbside::detail {

namespace {

// Keeps three bytes of every four, so 8 bytes of RGBA become 6; the bound on i + 3 stops before an
// incomplete last pixel.
std::vector<std::uint8_t> DropAlpha(const std::vector<std::uint8_t>& rgba) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(rgba.size() / 4 * 3);
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
  }
  return rgb;
}

}  // namespace

// Each member is built from the one before it: the device takes the window's GL loader, the
// renderer takes the device. Initialisation follows the order of declaration in the class, so that
// order matters here as well.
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
    // A hidden surface still has its frame drawn; only the showing is left out.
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
    // Read before any window_->Present(), because a swap leaves the contents of the back buffer
    // undefined.
    rgba = renderer_->ReadWindow(width, height);
  } else {
    renderer_->DrawOffscreen(scene, ui, width, height);
    rgba = renderer_->ReadOffscreen();
  }
  const std::vector<std::uint8_t> rgb = DropAlpha(rgba);
  // The rows are packed without padding, hence the stride of width * 3 bytes; stb returns 0 on
  // failure.
  if (stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) == 0) {
    throw DisplayError("cannot write screenshot " + path);
  }
}

}  // namespace curbside::detail
