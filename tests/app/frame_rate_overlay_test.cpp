// The developers' frame-rate overlay: hidden unless asked for, F3 in any scene.
#include "app/frame_rate_overlay.h"

#include <gtest/gtest.h>

#include "app/command_line.h"
#include "support/test_world.h"

namespace curbside::detail {
namespace {

// rfind from position 0 can match only at the start, so this is a prefix test and the number after
// the label does not matter.
bool LabelDrawn(const testing::TestWorld& world) {
  for (const DrawItem& item : world.drawList().items) {
    if (item.kind == DrawItem::Kind::Text && item.text.text.rfind("FPS:", 0) == 0) return true;
  }
  return false;
}

TEST(FrameRateOverlay, OnlyTheSwitchShowsItFromTheStart) {
  for (const bool shown : {false, true}) {
    // AddFrameRateOverlay is handed no world, so one is built before the call, and a new one for
    // each pass.
    testing::TestWorld world;
    AddFrameRateOverlay(shown);
    world.Step();
    EXPECT_EQ(LabelDrawn(world), shown);
  }
  EXPECT_FALSE(ParseCommandLine({}).showFps);
  EXPECT_TRUE(ParseCommandLine({"--show-fps"}).showFps);
}

TEST(FrameRateOverlay, F3ShowsAndHidesItInEveryScene) {
  testing::TestWorld world;
  AddFrameRateOverlay(false);
  world.PressKey(kFrameRateKey);
  EXPECT_TRUE(LabelDrawn(world));
  // The new scene has no objects of its own, so a label found after the load comes from the
  // overlay.
  world.LoadSceneText("Other", R"({"objects": []})");
  world.Step();
  EXPECT_TRUE(LabelDrawn(world)) << "the overlay is kept across loads";
  world.PressKey(kFrameRateKey);
  world.Step();
  EXPECT_FALSE(LabelDrawn(world));
}

}  // namespace
}  // namespace curbside::detail
