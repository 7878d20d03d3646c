// Where a window is on the desktop, kept between runs: its windowed place
// and size in screen coordinates, and whether it is full screen.
#pragma once

#include <vector>

namespace curbside::detail {

struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ScreenRect&) const = default;
};

struct WindowPlacement {
  ScreenRect windowed;
  bool fullscreen = false;
  bool operator==(const WindowPlacement&) const = default;
};

inline constexpr int kMinWindowSide = 320;

// The placement as it can be used on these displays. The window is on the
// display its middle is on; when that is none (a display unplugged since)
// it is centred on the first. A size below kMinWindowSide is raised to it,
// one larger than the display is shrunk to it. No displays: the placement unchanged.
WindowPlacement FitOnDisplays(WindowPlacement placement, const std::vector<ScreenRect>& displays);

}  // namespace curbside::detail
