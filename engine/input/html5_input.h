// The browser's input, read through emscripten's html5.h: keyboard, mouse
// and touch on the canvas, game controllers (the Gamepad API), the tilt of
// the device (deviceorientation), and the page being hidden or shown. The
// page's callbacks queue events, the frame takes them.
#pragma once

#include <emscripten/html5.h>

#include <array>
#include <map>
#include <string>

#include "engine/input/input_events.h"

namespace curbside::detail {

class Html5Input {
 public:
  // `canvas` is a CSS selector; its pixels are CSS pixels times pixelRatio.
  explicit Html5Input(std::string canvas);
  ~Html5Input();
  Html5Input(const Html5Input&) = delete;
  Html5Input& operator=(const Html5Input&) = delete;

  void SetPixelRatio(double ratio) { pixelRatio_ = ratio; }
  // Moves what the page reported since the last call into `out`, and
  // the controllers' changes since their last reading.
  void Drain(InputEvents& out);

 private:
  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
  static EM_BOOL OnOrientation(int type, const EmscriptenDeviceOrientationEvent* event, void* self);
  static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
  static EM_BOOL OnFocus(int type, const EmscriptenFocusEvent* event, void* self);

  void AddPointer(PointerEvent::Phase phase, double x, double y, int pointerId);
  void ReadGamepads(InputEvents& out);

  struct PadState {
    std::array<double, 4> axes{};
    std::array<bool, 17> buttons{};
    std::array<double, 2> triggers{};
  };

  std::string canvas_;
  double pixelRatio_ = 1.0;
  InputEvents queued_;
  bool devicesAnnounced_ = false;
  bool resumeNextFrame_ = false;
  // Browser touch identifiers, each mapped to the pointer id 1, 2, ...
  std::map<long, int> fingers_;
  std::map<int, PadState> pads_;
};

}  // namespace curbside::detail
