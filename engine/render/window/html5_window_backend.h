// The WindowBackend of the browser: a WebGL2 context on the page's canvas,
// sized to the element as the page lays it out, at the device's pixel
// ratio. The browser paces frames (requestAnimationFrame) and shows each one
// when the frame's callback returns, so Present and the frame cap do nothing.
#pragma once

#include <emscripten/html5.h>

#include <string>

#include "engine/input/html5_input.h"
#include "engine/render/window/window_backend.h"

namespace curbside::detail {

class Html5WindowBackend final : public WindowBackend {
 public:
  // `canvas` is a CSS selector. Throws DisplayError when the browser gives
  // no WebGL2 context.
  explicit Html5WindowBackend(std::string canvas);
  ~Html5WindowBackend() override;

  int width() const override { return width_; }
  int height() const override { return height_; }
  bool visible() const override { return true; }
  GlLoader glLoader() const override;
  void PollEvents(InputEvents& events) override;
  void Present() override {}
  void SetFrameCap(bool) override {}
  void SetScreenSaverBlocked(bool blocked) override;
  // The page's icon is its own (index.html).
  void SetIcon(int, int, const std::uint8_t*) override {}
  std::optional<WindowPlacement> placement() const override { return std::nullopt; }
  void Place(const WindowPlacement&) override {}

 private:
  // Fits the canvas's pixels to its laid-out size; true when they changed.
  bool FitToPage();

  std::string canvas_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  Html5Input input_;
  int width_ = 0;
  int height_ = 0;
  bool screenKeptOn_ = false;
};

}  // namespace curbside::detail
