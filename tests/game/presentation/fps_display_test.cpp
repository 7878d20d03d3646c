/*
 * Checks the frame counter through the label it draws and through its fps field. Each test adds
 * the display to an empty world, runs frames and then reads the result, some of them by finding
 * the label in the world's draw list. The expected counts follow the window's frame time
 * multiplied by the time scale, not a game clock stepped by a script.
 */
#include "game/presentation/fps_display.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/frame_phases.h"
#include "engine/input/input_state.h"
#include "support/test_world.h"

namespace curbside {
namespace {

using testing::TestWorld;

const detail::DrawText* FindLabel(const TestWorld& world) {
  for (const auto& item : world.drawList().items) {
    if (item.kind == detail::DrawItem::Kind::Text && item.text.text.rfind("FPS:", 0) == 0) {
      return &item.text;
    }
  }
  return nullptr;
}

TEST(FpsDisplay, ReadsZeroUntilTheFirstIntervalEnds) {
  TestWorld world;
  auto* display = world.CreateRoot("Fps")->AddComponent<FpsDisplay>();
  // Eleven frames last about 0.18 s and thirteen about 0.22 s, so the first interval has to end
  // between the two checks.
  world.Step(11);
  ASSERT_NE(FindLabel(world), nullptr);
  EXPECT_EQ(FindLabel(world)->text, "FPS:0");
  world.Step(2);
  EXPECT_NEAR(display->fps, 60, 1);
  EXPECT_EQ(FindLabel(world)->text, "FPS:" + std::to_string(display->fps));
}

TEST(FpsDisplay, CountsFramesPerScaledSecond) {
  TestWorld world;
  auto* display = world.CreateRoot("Fps")->AddComponent<FpsDisplay>();
  Time::SetTimeScale(0.5f);
  // Sixty frames pass in half a scaled second: 60 / 0.5 = 120.
  world.StepSeconds(1.0f);
  EXPECT_NEAR(display->fps, 120, 6);
}

// A window drawing 20 frames a second while a script steps the game's
// clock by 1/60 s a frame.
TEST(FpsDisplay, CountsTheWindowsFramesNotTheVirtualClocks) {
  TestWorld world;
  auto* display = world.CreateRoot("Fps")->AddComponent<FpsDisplay>();
  for (int frame = 0; frame < 20; ++frame) {
    detail::Clock::Get().BeginFrame(1.0 / 60.0, 1.0 / 20.0);
    detail::FramePhases::Get().RunFrame();
  }
  EXPECT_EQ(display->fps, 20);
  EXPECT_NEAR(Time::time(), 20.0f / 60.0f, 1e-4f);
}

TEST(FpsDisplay, DrawsAcrossTheBottomTenthInWhite) {
  TestWorld world;
  detail::InputState::Get().screenWidth = 1920;
  detail::InputState::Get().screenHeight = 1080;
  world.CreateRoot("Fps")->AddComponent<FpsDisplay>();
  world.Step();
  const detail::DrawText* label = FindLabel(world);
  ASSERT_NE(label, nullptr);
  // A tenth of 1080 is 108, and the label starts at 1080 - 108 = 972.
  EXPECT_FLOAT_EQ(label->fontSize, 108.0f);
  EXPECT_FLOAT_EQ(label->rect.y, 972.0f);
  EXPECT_FLOAT_EQ(label->rect.height, 108.0f);
  EXPECT_FLOAT_EQ(label->rect.width, 1920.0f);
  EXPECT_EQ(label->anchor, TextAnchor::UpperLeft);
  EXPECT_EQ(label->color, glm::vec4(1.0f));
}

}  // namespace
}  // namespace curbside
