// The toast: logged, on screen near the bottom for about two real seconds,
// replaced by the next one, and never in the way of a press.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/toast.h"
#include "platform/toast.h"
#include "support/test_world.h"

namespace curbside::testing {
namespace {

class ToastTest : public ::testing::Test {
 protected:
  ToastTest() { detail::ToastLayer::Get().Clear(); }
  ~ToastTest() override { detail::ToastLayer::Get().Clear(); }

  // The toast's text on the last frame, if drawn.
  const detail::DrawText* DrawnToast(const std::string& message) const {
    for (const auto& item : world.drawList().items) {
      if (item.kind == detail::DrawItem::Kind::Text && item.text.text == message) return &item.text;
    }
    return nullptr;
  }

  TestWorld world;
};

TEST_F(ToastTest, ShowsNearTheBottomForTwoRealSecondsAndIsLogged) {
  Time::SetTimeScale(0.001f);
  Toast::Show("No Internet Available");
  EXPECT_EQ(detail::LoggedSince(0).lines.back(), "Toast: No Internet Available");
  world.StepSeconds(1.8f);
  const detail::DrawText* drawn = DrawnToast("No Internet Available");
  ASSERT_NE(drawn, nullptr);
  EXPECT_GT(drawn->rect.y, static_cast<float>(Screen::height()) * 0.75f);
  EXPECT_LT(drawn->rect.y + drawn->rect.height, static_cast<float>(Screen::height()));
  world.StepSeconds(0.3f);
  EXPECT_EQ(detail::ToastLayer::Get().message(), "");
  EXPECT_EQ(DrawnToast("No Internet Available"), nullptr);
}

TEST_F(ToastTest, ANewToastReplacesTheOldOneAndStartsItsTimeAgain) {
  Toast::Show("first");
  world.StepSeconds(1.5f);
  Toast::Show("second");
  world.StepSeconds(1.5f);
  EXPECT_EQ(detail::ToastLayer::Get().message(), "second");
  EXPECT_EQ(DrawnToast("first"), nullptr);
}

TEST_F(ToastTest, PressesGoThroughToTheScreen) {
  Toast::Show("Sorry! No Video Available");
  EXPECT_FALSE(detail::ToastLayer::Get().HandlePress(
      {static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) * 0.9f}));
}

}  // namespace
}  // namespace curbside::testing
