#include "engine/render/window/html5_window_backend.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <utility>

#include "engine/render/gfx/display_error.h"

namespace curbside::detail {

namespace {

void* LookUpGlFunction(const char* name) {
  return emscripten_webgl_get_proc_address(name);
}

}  // namespace

Html5WindowBackend::Html5WindowBackend(std::string canvas)
    : canvas_(std::move(canvas)), input_(canvas_) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  // As on the desktop, the scene draws without multisampling; the quality
  // levels decide the rest.
  attributes.antialias = EM_FALSE;
  // Screenshots of the page (and the tests) read the canvas after the frame.
  attributes.preserveDrawingBuffer = EM_TRUE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  context_ = emscripten_webgl_create_context(canvas_.c_str(), &attributes);
  if (context_ <= 0) throw DisplayError("the browser gives no WebGL2 context");
  emscripten_webgl_make_context_current(context_);
  FitToPage();
}

Html5WindowBackend::~Html5WindowBackend() {
  emscripten_webgl_destroy_context(context_);
}

GlLoader Html5WindowBackend::glLoader() const {
  return LookUpGlFunction;
}

bool Html5WindowBackend::FitToPage() {
  double cssWidth = 0.0;
  double cssHeight = 0.0;
  emscripten_get_element_css_size(canvas_.c_str(), &cssWidth, &cssHeight);
  const double ratio = emscripten_get_device_pixel_ratio();
  input_.SetPixelRatio(ratio);
  const int width = static_cast<int>(std::lround(cssWidth * ratio));
  const int height = static_cast<int>(std::lround(cssHeight * ratio));
  if (width == width_ && height == height_) return false;
  width_ = width;
  height_ = height;
  emscripten_set_canvas_element_size(canvas_.c_str(), width_, height_);
  return true;
}

void Html5WindowBackend::PollEvents(InputEvents& events) {
  if (FitToPage()) {
    events.resizedWidth = width_;
    events.resizedHeight = height_;
  }
  input_.Drain(events);
}

void Html5WindowBackend::SetScreenSaverBlocked(bool blocked) {
  // The Screen Wake Lock API, where the browser has it; a refusal (a hidden
  // page, an old browser) leaves the device's own policy.
  if (blocked == screenKeptOn_) return;
  screenKeptOn_ = blocked;
  EM_ASM(
      {
        if (!navigator.wakeLock) return;
        if ($0 && !Module.curbsideWakeLock) {
          navigator.wakeLock.request('screen')
              .then(function(lock) { Module.curbsideWakeLock = lock; })
              .catch(function(){});
        } else if (!$0 && Module.curbsideWakeLock) {
          Module.curbsideWakeLock.release();
          Module.curbsideWakeLock = null;
        }
      },
      blocked);
}

}  // namespace curbside::detail
