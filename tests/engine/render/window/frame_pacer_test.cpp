// When frames are capped, and how long a capped loop sleeps.
#include "engine/render/window/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace curbside::detail {
namespace {

struct CapCase {
  const char* name;
  bool wanted;
  bool vsync;
  int refreshRate;
  const char* setting;
  std::optional<double> expected;
};

TEST(FrameCapTest, CapsOnlyAWallClockLoopThatVsyncDoesNotPace) {
  const std::vector<CapCase> cases = {
      {"vsync refused", true, false, 75, nullptr, 75.0},
      {"refresh rate unknown", true, false, 0, nullptr, 60.0},
      {"vsync granted", true, true, 60, nullptr, std::nullopt},
      {"virtual clock", false, false, 60, nullptr, std::nullopt},
      {"switched off", true, false, 60, "off", std::nullopt},
      {"other setting", true, false, 144, "on", 144.0},
  };
  for (const CapCase& c : cases) {
    EXPECT_EQ(FrameCapRate(c.wanted, c.vsync, c.refreshRate, c.setting), c.expected) << c.name;
  }
}

using std::chrono::milliseconds;

TEST(FramePacerTest, FastFramesWaitOutThePeriodAndALateOneStartsTheCountAgain) {
  FramePacer pacer(50.0);  // 20 ms a frame
  const FramePacer::Clock::time_point start{};
  struct Step {
    int endsAtMs;
    int expectedDelayMs;
  };
  // Frames of 5 ms, then one of 45 ms: the ones after it get no burst.
  const std::vector<Step> steps = {{5, 0},   {10, 15},  {30, 15}, {50, 15},
                                   {110, 0}, {115, 15}, {135, 15}};
  for (const Step& step : steps) {
    const auto delay = pacer.Delay(start + milliseconds(step.endsAtMs));
    EXPECT_EQ(std::chrono::round<milliseconds>(delay).count(), step.expectedDelayMs)
        << "frame ending at " << step.endsAtMs << " ms";
  }
}

}  // namespace
}  // namespace curbside::detail
