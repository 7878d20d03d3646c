// Alpha cross-fades over scaled or real time.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/ui_fixture.h"

namespace curbside::testing {
namespace {

// The test world runs at 1/60 s a frame.
struct FadeCase {
  // Printed when a case fails, since the loop runs them all through the same expectation.
  const char* name;
  float timeScale;
  float duration;
  bool ignoreTimeScale;
  int frames;
  float alpha;  // after fading from 1 towards 0
};

// Expected alpha is 1 minus elapsed time over duration, held at 0.
TEST(CrossFadeAlpha, FollowsScaledOrRealTimeLinearly) {
  // 30 frames are 0.5 s, so a fade of 1 s is half done. At time scale 0.5 only 0.25 s pass,
  // leaving 0.75. The 15 real-time frames are 0.25 s of 0.5 s, again half. 90 frames overrun the
  // duration and must stay at 0.
  const FadeCase cases[] = {
      {"half way in scaled time", 1.0f, 1.0f, false, 30, 0.5f},
      {"slowed by the time scale", 0.5f, 1.0f, false, 30, 0.75f},
      {"real time ignores the time scale", 0.5f, 1.0f, true, 30, 0.5f},
      {"paused game, real-time fade still runs", 0.001f, 0.5f, true, 15, 0.5f},
      {"stops at the target", 1.0f, 1.0f, false, 90, 0.0f},
      {"duration 0 is immediate", 1.0f, 0.0f, false, 0, 0.0f},
      {"negative duration is immediate", 1.0f, -1.0f, false, 0, 0.0f},
  };
  for (const FadeCase& test : cases) {
    TestWorld world;
    auto* image = world.CreateRoot()->AddComponent<Image>();
    Time::SetTimeScale(test.timeScale);
    world.Step();  // the new time scale applies from this frame on
    image->CrossFadeAlpha(0.0f, test.duration, test.ignoreTimeScale);
    // Cases with 0 frames must already have reached their target inside the CrossFadeAlpha call.
    world.Step(test.frames);
    EXPECT_NEAR(image->crossFadeAlpha(), test.alpha, 1e-4f) << test.name;
    // The scale is set through a static call and not on the world, so it is put back before the
    // next case or test.
    Time::SetTimeScale(1.0f);
  }
}

// Goes through both orders: a fade requested while the object is inactive, and an object switched
// off in the middle of a fade.
TEST(CrossFadeAlpha, CompletesAtOnceOffAndStopsWhenSwitchedOff) {
  TestWorld world;
  GameObject* object = world.CreateRoot();
  auto* image = object->AddComponent<Image>();
  object->SetActive(false);
  image->CrossFadeAlpha(0.0f, 1.0f, false);
  EXPECT_FLOAT_EQ(image->crossFadeAlpha(), 0.0f) << "nothing runs a fade on an inactive object";
  object->SetActive(true);
  image->CrossFadeAlpha(1.0f, 1.0f, false);
  world.Step(30);
  object->SetActive(false);
  const float frozen = image->crossFadeAlpha();
  // The tolerance is a little more than one frame's change of 1/60, so being a frame early or late
  // still passes.
  EXPECT_NEAR(frozen, 0.5f, 0.02f);
  object->SetActive(true);
  world.Step(30);
  EXPECT_FLOAT_EQ(image->crossFadeAlpha(), frozen) << "a stopped fade does not resume";
}

TEST(UnitInterval, WritesAreClampedSoAddingUpReachesExactlyOne) {
  TestWorld world;
  auto* image = world.CreateRoot()->AddComponent<Image>();
  image->fillAmount = 0.0f;
  // 34 steps of 0.03 add up to 1.02, so the last one passes 1 and has to be cut back.
  for (int i = 0; i < 34; ++i) image->fillAmount += 0.03f;
  // Compared exactly, since the clamp must give 1 itself and not a sum close to it.
  EXPECT_EQ(static_cast<float>(image->fillAmount), 1.0f);
  image->fillAmount -= 5.0f;
  EXPECT_EQ(static_cast<float>(image->fillAmount), 0.0f);
  // NaN compares false with everything, so a clamp made only of less-than tests could let it
  // through. It has to read back as 0.
  image->fillAmount = std::nanf("");
  EXPECT_EQ(static_cast<float>(image->fillAmount), 0.0f);
}

TEST(CrossFadeAlpha, StartsFromTheCurrentValueWhenRetargeted) {
  TestWorld world;
  auto* image = world.CreateRoot()->AddComponent<Image>();
  world.Step();
  EXPECT_FLOAT_EQ(image->crossFadeAlpha(), 1.0f);
  image->CrossFadeAlpha(0.0f, 1.0f, false);
  world.Step(30);
  image->CrossFadeAlpha(1.0f, 1.0f, false);  // back up from 0.5
  world.Step(30);
  // Half of the way from 0.5 to 1. Had the second fade started again from 0, this would be 0.5.
  EXPECT_NEAR(image->crossFadeAlpha(), 0.75f, 1e-4f);

  image->SetCrossFadeAlpha(0.2f);  // cancels the running fade
  world.Step(30);
  // A fade still running would have moved the value on towards 1 during these 30 frames.
  EXPECT_FLOAT_EQ(image->crossFadeAlpha(), 0.2f);
}

TEST(CrossFadeAlpha, TextFadesToo) {
  TestWorld world;
  auto* text = world.CreateRoot()->AddComponent<Text>();
  world.Step();
  text->SetCrossFadeAlpha(0.0f);
  text->CrossFadeAlpha(1.0f, 0.5f, false);
  // 15 frames are 0.25 s, half of the 0.5 s fade from 0 to 1.
  world.Step(15);
  EXPECT_NEAR(text->crossFadeAlpha(), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace curbside::testing
