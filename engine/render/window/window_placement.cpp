/*
 * Picks a display by the window's middle, clamps the size to it, and moves the window only when no
 * display holds that middle.
 */
#include "engine/render/window/window_placement.h"

#include <algorithm>

namespace curbside::detail {
namespace {

bool Contains(const ScreenRect& display, int x, int y) {
  return x >= display.x && x < display.x + display.width && y >= display.y &&
         y < display.y + display.height;
}

const ScreenRect& DisplayOf(const ScreenRect& window, const std::vector<ScreenRect>& displays,
                            bool& onScreen) {
  const int middleX = window.x + window.width / 2;
  const int middleY = window.y + window.height / 2;
  for (const ScreenRect& display : displays) {
    if (Contains(display, middleX, middleY)) {
      onScreen = true;
      return display;
    }
  }
  onScreen = false;
  // Needs a non-empty list, which FitOnDisplays ensures by returning early.
  return displays.front();
}

}  // namespace

WindowPlacement FitOnDisplays(WindowPlacement placement, const std::vector<ScreenRect>& displays) {
  if (displays.empty()) return placement;
  ScreenRect& window = placement.windowed;
  bool onScreen = false;
  // Chosen before the size changes, since resizing would shift the middle.
  const ScreenRect& display = DisplayOf(window, displays, onScreen);
  window.width = std::max(window.width, kMinWindowSide);
  window.height = std::max(window.height, kMinWindowSide);
  // The inner max lets the minimum win on a smaller display: 1000 wide on a 300-wide display
  // becomes 320, not 300.
  window.width = std::min(window.width, std::max(display.width, kMinWindowSide));
  window.height = std::min(window.height, std::max(display.height, kMinWindowSide));
  if (!onScreen) {
    window.x = display.x + (display.width - window.width) / 2;
    window.y = display.y + (display.height - window.height) / 2;
  }
  return placement;
}

}  // namespace curbside::detail
