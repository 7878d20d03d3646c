#include "game/presentation/fps_display.h"

#include <gtest/gtest.h>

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
  world.StepSeconds(1.0f);
  EXPECT_NEAR(display->fps, 120, 6);
}

TEST(FpsDisplay, DrawsAcrossTheBottomTenthInWhite) {
  TestWorld world;
  detail::InputState::Get().screenWidth = 1920;
  detail::InputState::Get().screenHeight = 1080;
  world.CreateRoot("Fps")->AddComponent<FpsDisplay>();
  world.Step();
  const detail::DrawText* label = FindLabel(world);
  ASSERT_NE(label, nullptr);
  EXPECT_FLOAT_EQ(label->fontSize, 108.0f);
  EXPECT_FLOAT_EQ(label->rect.y, 972.0f);
  EXPECT_FLOAT_EQ(label->rect.height, 108.0f);
  EXPECT_FLOAT_EQ(label->rect.width, 1920.0f);
  EXPECT_EQ(label->anchor, TextAnchor::UpperLeft);
  EXPECT_EQ(label->color, glm::vec4(1.0f));
}

}  // namespace
}  // namespace curbside
