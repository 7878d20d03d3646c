// A kept window place is fitted to the displays there are now.
#include "engine/render/window/window_placement.h"

#include <gtest/gtest.h>

#include <vector>

namespace curbside::detail {
namespace {

// Runs kept window rectangles through FitOnDisplays() against given displays, and each one both
// windowed and fullscreen, since the flag must pass through without changing the fit.
TEST(WindowPlacementTest, AKeptPlaceIsFittedToTheDisplaysThereAreNow) {
  const std::vector<ScreenRect> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    const char* name;
    ScreenRect kept;
    std::vector<ScreenRect> displays;
    ScreenRect expected;
  };
  // A place on no display is centred on the first: (1920 - 800) / 2 = 560 and (1080 - 600) / 2 =
  // 240. Sides are held between 320 and the display's own, and 320 wins when the display is
  // smaller. With no displays the place is kept.
  const Case cases[] = {
      {"on the first display", {100, 50, 1280, 720}, two, {100, 50, 1280, 720}},
      {"on the second display", {2000, 100, 800, 600}, two, {2000, 100, 800, 600}},
      {"too small", {10, 10, 50, 0}, two, {10, 10, 320, 320}},
      {"larger than its display", {1920, 0, 2000, 1500}, two, {1920, 0, 1280, 1024}},
      {"on a display unplugged since", {4000, 100, 800, 600}, two, {560, 240, 800, 600}},
      {"far off to the left", {-5000, -5000, 640, 480}, two, {640, 300, 640, 480}},
      {"no displays known", {4000, 100, 800, 600}, {}, {4000, 100, 800, 600}},
      {"a display smaller than the least window",
       {0, 0, 100, 100},
       {{0, 0, 200, 150}},
       {0, 0, 320, 320}},
  };
  for (const Case& c : cases) {
    for (const bool fullscreen : {false, true}) {
      const WindowPlacement fitted = FitOnDisplays({c.kept, fullscreen}, c.displays);
      EXPECT_EQ(fitted.windowed, c.expected) << c.name;
      EXPECT_EQ(fitted.fullscreen, fullscreen) << c.name;
    }
  }
}

}  // namespace
}  // namespace curbside::detail
