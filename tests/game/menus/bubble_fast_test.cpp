// The pulse of a button: shrink and grow by 2 % in 0.2 s steps of real
// time, stopped where it stands when disabled, restarted from scale 1.
#include "game/menus/bubble_fast.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace curbside::testing {
namespace {

class BubbleFastTest : public ::testing::Test {
 protected:
  BubbleFastTest() {
    // The scene starts disabled at scale 1.3, a value the pulse itself never reaches, so the jump
    // to 1 on enabling can be told from a scale left alone.
    world.LoadSceneText("Pulse", R"({"objects": [{"name": "Button", "scale": [1.3, 1.3, 1],
      "components": [{"type": "BubbleFast", "enabled": false}]}]})");
    world.Step();
  }
  static BubbleFast& pulse() { return *GameObject::Find("Button")->GetComponent<BubbleFast>(); }
  static float scale() { return pulse().transform->localScale().x; }

  TestWorld world;
};

TEST_F(BubbleFastTest, ShrinksAndGrowsFromScaleOneWhileEnabled) {
  EXPECT_FLOAT_EQ(scale(), 1.3f) << "a disabled pulse leaves the scale alone";
  pulse().SetEnabled(true);
  EXPECT_FLOAT_EQ(scale(), 1.0f);
  EXPECT_FLOAT_EQ(pulse().transform->localScale().z, 1.0f);
  world.StepSeconds(0.1f);
  EXPECT_NEAR(scale(), 0.99f, 0.002f);
  world.StepSeconds(0.1f);
  EXPECT_NEAR(scale(), 0.98f, 1e-4f);
  world.StepSeconds(0.2f);
  EXPECT_NEAR(scale(), 1.0f, 1e-3f);
  // Many steps later the pulse still swings about 1 without drifting.
  world.StepSeconds(4.0f);
  EXPECT_NEAR(scale(), 1.0f, 1e-3f);
  world.StepSeconds(0.2f);
  EXPECT_NEAR(scale(), 0.98f, 1e-3f);
  EXPECT_NE(pulse().id1, 0);
  EXPECT_NE(pulse().id2, 0);
}

TEST_F(BubbleFastTest, RunsOnRealTimeWhileTheGameIsAlmostStopped) {
  // On scaled time 0.2 s would count as 0.0002 s and the scale would hardly leave 1.
  Time::SetTimeScale(0.001f);
  world.Step();
  pulse().SetEnabled(true);
  world.StepSeconds(0.2f);
  EXPECT_NEAR(scale(), 0.98f, 1e-3f);
  // The time scale is static and not a member of the fixture, so it is put back by hand.
  Time::SetTimeScale(1.0f);
}

TEST_F(BubbleFastTest, DisablingStopsWhereItStandsAndEnablingStartsAgain) {
  pulse().SetEnabled(true);
  world.StepSeconds(0.1f);
  pulse().SetEnabled(false);
  const float stopped = scale();
  EXPECT_LT(stopped, 1.0f);
  world.StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(scale(), stopped);
  EXPECT_FALSE(Tween::IsRunning(pulse().id1));
  EXPECT_FALSE(Tween::IsRunning(pulse().id2));

  pulse().SetEnabled(true);
  EXPECT_FLOAT_EQ(scale(), 1.0f);
  // The shrink is measured from 1, not from the stopped scale: from about 0.99 another 2 % would
  // end near 0.97.
  world.StepSeconds(0.2f);
  EXPECT_NEAR(scale(), 0.98f, 1e-3f);
}

}  // namespace
}  // namespace curbside::testing
