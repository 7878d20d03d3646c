// The punch-scale effect: it swings both ways, follows the time scale, ends
// exactly on the resting scale, and survives stops, repeats and destroys.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/tween.h"
#include "support/test_world.h"

namespace curbside::testing {
namespace {

// The tests start a punch on a fresh object, step the test world through time, and compare the
// object's local scale with the scale it had at rest. That resting scale differs on all three axes
// and is not the unit scale, so mixed-up axes or a reset to one would show. IsTweening tells
// whether the effect is still alive, which is checked apart from where the scale ended up.
class PunchScaleTest : public ::testing::Test {
 protected:
  PunchScaleTest() : target(world.CreateRoot("Panel")) {
    target->transform->SetLocalScale({2.0f, 1.0f, 3.0f});
  }
  glm::vec3 scale() const { return target->transform->localScale(); }

  // Must stay declared before target: members are initialised in this order, and target is created
  // from the world.
  TestWorld world;
  GameObject* target;
};

TEST_F(PunchScaleTest, SwingsAroundTheRestingScaleAndEndsExactlyOnIt) {
  Tween::PunchScale(target, {1.5f, 1.5f, 0.0f}, 1.0f);
  float highest = 0.0f;
  // Both start values lie outside the expected swing, so the first frame replaces them.
  float lowest = 10.0f;
  // These frames stop short of the one-second punch, as the IsTweening check after the loop
  // confirms.
  for (int frame = 0; frame < 55; ++frame) {
    world.Step();
    highest = std::max(highest, scale().x);
    lowest = std::min(lowest, scale().x);
    // The punch amount on z is zero, so z must hold still throughout.
    EXPECT_FLOAT_EQ(scale().z, 3.0f);
  }
  // The limit is 2.75: x has to rise by more than half of the 1.5 punch amount.
  EXPECT_GT(highest, 2.0f + 0.5f * 1.5f);
  EXPECT_LT(lowest, 2.0f);
  EXPECT_TRUE(Tween::IsTweening(target));
  world.StepSeconds(0.2f);
  // An exact comparison, so the end must restore the stored scale and leave no rounding residue.
  EXPECT_EQ(scale(), glm::vec3(2.0f, 1.0f, 3.0f));
  EXPECT_FALSE(Tween::IsTweening(target));
}

TEST_F(PunchScaleTest, FollowsTheTimeScale) {
  Time::SetTimeScale(0.001f);
  Tween::PunchScale(target, {1.5f, 1.5f, 0.0f}, 1.0f);
  // Two seconds at this time scale advance the punch by only 0.002 seconds.
  world.StepSeconds(2.0f);
  EXPECT_TRUE(Tween::IsTweening(target));
  Time::SetTimeScale(1.0f);
  world.StepSeconds(1.1f);
  EXPECT_FALSE(Tween::IsTweening(target));
  EXPECT_EQ(scale(), glm::vec3(2.0f, 1.0f, 3.0f));
}

TEST_F(PunchScaleTest, APunchDuringAPunchKeepsTheFirstRestingScale) {
  Tween::PunchScale(target, {1.5f, 1.5f, 0.0f}, 1.0f);
  world.StepSeconds(0.1f);
  // If x were at rest here, the second punch would start from the right scale anyway and prove
  // nothing.
  ASSERT_NE(scale().x, 2.0f);
  Tween::PunchScale(target, {1.5f, 1.5f, 0.0f}, 1.0f);
  world.StepSeconds(1.1f);
  EXPECT_EQ(scale(), glm::vec3(2.0f, 1.0f, 3.0f));
}

TEST_F(PunchScaleTest, StopLeavesTheScaleWhereItIs) {
  Tween::PunchScale(target, {1.5f, 1.5f, 0.0f}, 1.0f);
  world.StepSeconds(0.1f);
  const glm::vec3 stopped = scale();
  Tween::Stop(target);
  world.StepSeconds(0.5f);
  EXPECT_EQ(scale(), stopped);
  EXPECT_FALSE(Tween::IsTweening(target));
}

TEST_F(PunchScaleTest, RunsOnWhileItsObjectIsInactive) {
  Tween::PunchScale(target, {1.5f, 1.5f, 0.0f}, 1.0f);
  world.StepSeconds(0.1f);
  target->SetActive(false);
  // Together with the 0.1 seconds before, this passes the punch's one-second end.
  world.StepSeconds(1.0f);
  EXPECT_EQ(scale(), glm::vec3(2.0f, 1.0f, 3.0f));
}

// The effect must not touch the freed object: the sanitizer build catches it.
TEST_F(PunchScaleTest, ADestroyedObjectEndsItsEffects) {
  Tween::PunchScale(target, {1.5f, 1.5f, 0.0f}, 1.0f);
  // The handle compares equal to null once the object is gone, whereas the raw pointer must not be
  // used after Destroy.
  Ref<GameObject> handle(target);
  Destroy(target);
  world.Step(3);
  EXPECT_EQ(handle, nullptr);
}

TEST_F(PunchScaleTest, AZeroDurationChangesNothing) {
  Tween::PunchScale(target, {1.5f, 1.5f, 0.0f}, 0.0f);
  world.Step();
  EXPECT_EQ(scale(), glm::vec3(2.0f, 1.0f, 3.0f));
  EXPECT_FALSE(Tween::IsTweening(target));
}

}  // namespace
}  // namespace curbside::testing
