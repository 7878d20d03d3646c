// Tweens: easing curves, the two clocks, loops, cancels and stops, the
// widget move, delayed calls, and completions that start or cancel tweens
// while the tween phase runs (the sanitizer build checks the memory).
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.h"
#include "platform/tween.h"
#include "support/test_world.h"

namespace curbside::testing {
namespace {

// The first two tests call ApplyEase directly, at the ends of the curves listed here and at chosen
// points between. The others start tweens on objects in a test world, step it by seconds or
// frames, and check transforms, callbacks and whether tweens are still alive. A tween is reached
// by its id through Cancel and IsRunning, or by its object through Stop and IsTweening. Several
// tests set the time scale near zero, so that real-time tweens finish while scaled ones barely
// move. A curve missing from this array is not covered by the end-point test.
constexpr Ease kEveryEase[] = {
    Ease::Linear,      Ease::InQuad,     Ease::OutQuad,    Ease::InOutQuad,    Ease::InCubic,
    Ease::OutCubic,    Ease::InOutCubic, Ease::InSine,     Ease::OutSine,      Ease::InOutSine,
    Ease::InBack,      Ease::OutBack,    Ease::InOutBack,  Ease::InBounce,     Ease::OutBounce,
    Ease::InOutBounce, Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic, Ease::Spring};

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Ease ease : kEveryEase) {
    SCOPED_TRACE(static_cast<int>(ease));
    EXPECT_EQ(ApplyEase(ease, 0.0f), 0.0f);
    EXPECT_EQ(ApplyEase(ease, 1.0f), 1.0f);
    // Input outside 0 to 1 is clamped, so a frame that runs past the end still lands exactly on
    // it.
    EXPECT_EQ(ApplyEase(ease, -0.5f), 0.0f);
    EXPECT_EQ(ApplyEase(ease, 1.5f), 1.0f);
  }
}

struct EasePoint {
  Ease ease;
  float t;
  // May lie outside 0 to 1 for curves that overshoot. In and Out curves mirror each other, In(t) =
  // 1 - Out(1 - t): OutBounce gives 0.765625 at 0.5, so InBounce gives 0.234375.
  float expected;
};

// Values worked out by hand from each curve's definition.
constexpr EasePoint kEasePoints[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InSine, 0.5f, 0.29289322f},
    {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.5f, 0.5f},
    {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::InBack, 0.5f, -0.08769750f},
    {Ease::OutBack, 0.5f, 1.08769750f},
    {Ease::InOutBack, 0.5f, 0.5f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InOutBounce, 0.5f, 0.5f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::InOutElastic, 0.5f, 0.5f},
    {Ease::Spring, 1.0f / 3.0f, 1.0902235f},
    {Ease::Spring, 2.0f / 3.0f, 0.9938950f},
};

TEST(Easing, MidpointsMatchTheCurves) {
  for (const EasePoint& point : kEasePoints) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(point.ease) << " at " << point.t);
    // The table holds rounded decimals, hence a tolerance instead of equality.
    EXPECT_NEAR(ApplyEase(point.ease, point.t), point.expected, 1e-5f);
  }
}

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() : target(world.CreateRoot("Target")) {}
  glm::vec3 scale() const { return target->transform->localScale(); }
  glm::vec3 position() const { return target->transform->localPosition(); }

  // Declared before target, because the constructor creates target from it.
  TestWorld world;
  GameObject* target;
};

// Two half-cycles that start each other from their completions, as the
// clock and button pulses do.
class Pulse {
 public:
  explicit Pulse(GameObject* target) : target_(target) {}
  void Shrink() {
    // The goal is taken from the current scale, so the halves multiply: 1 to 0.5, then back to 1.
    // This holds only if a tween has written its end value before its completion runs. The
    // callback captures this, so the Pulse must outlive the tween or cancel it.
    id = Tween::ScaleTo(target_, target_->transform->localScale() * 0.5f,
                        {.time = 0.1f, .onComplete = [this] { Grow(); }});
    ++halves;
  }
  void Grow() {
    id = Tween::ScaleTo(target_, target_->transform->localScale() * 2.0f,
                        {.time = 0.1f, .onComplete = [this] { Shrink(); }});
    ++halves;
  }
  // Names the half started last. Each completion replaces it, so a copy taken earlier would cancel
  // nothing that still runs.
  TweenId id = 0;
  // Counts halves started, not halves finished.
  int halves = 0;

 private:
  GameObject* target_;
};

TEST_F(TweenTest, CompletionsThatStartTheNextHalfKeepAPulseGoing) {
  Pulse pulse(target);
  pulse.Shrink();
  world.StepSeconds(2.0f);
  // Two seconds hold at most about 20 halves of 0.1 seconds. Each handover can lose part of a
  // frame, so the test asks for 15.
  EXPECT_GE(pulse.halves, 15);
  EXPECT_TRUE(Tween::IsRunning(pulse.id));
  // Ends that were missed by a little would add up over the halves and push the scale out of the
  // range 0.5 to 1.
  EXPECT_GE(scale().x, 0.5f - 1e-4f);
  EXPECT_LE(scale().x, 1.0f + 1e-4f);

  // Cancelling must not run the completion, or Shrink or Grow would start a new half and raise the
  // count.
  Tween::Cancel(pulse.id);
  const glm::vec3 stopped = scale();
  const int halves = pulse.halves;
  world.StepSeconds(0.5f);
  EXPECT_EQ(scale(), stopped);
  EXPECT_EQ(pulse.halves, halves);
}

TEST_F(TweenTest, ACompletionMayStartManyTweensAndCancelOthersAndItself) {
  GameObject* other = world.CreateRoot("Other");
  // Five seconds is far longer than the test runs, so only the cancel can end this tween.
  const TweenId victim = Tween::MoveTo(other, {.x = 10.0f, .time = 5.0f});
  std::vector<TweenId> started;
  // Declared ahead of the call because the callback captures it by reference; the id is assigned
  // before the callback runs during a later step.
  TweenId self = 0;
  self = Tween::ScaleTo(target, glm::vec3(2.0f),
                        {.time = 0.05f, .onComplete = [&] {
                           Tween::Cancel(self);
                           Tween::Cancel(victim);
                           // So many additions would make a growing array move its elements while
                           // this completion is still running, so the tween phase must not rely on
                           // references held across a callback.
                           for (int i = 0; i < 200; ++i) {
                             started.push_back(Tween::MoveTo(target, {.y = 1.0f, .time = 0.5f}));
                           }
                         }});
  world.StepSeconds(0.1f);
  ASSERT_EQ(started.size(), 200u);
  EXPECT_FALSE(Tween::IsRunning(victim));
  const float otherX = other->transform->localPosition().x;
  for (TweenId id : started) EXPECT_TRUE(Tween::IsRunning(id));
  world.StepSeconds(0.6f);
  // Compared with the position read after the cancel, since the victim had already moved a little
  // before it.
  EXPECT_EQ(other->transform->localPosition().x, otherX);
  EXPECT_FLOAT_EQ(position().y, 1.0f);
  EXPECT_FALSE(Tween::IsTweening(target));
}

TEST_F(TweenTest, ACompletionThatStopsItsObjectEndsTheTweensStartedInTheSameStep) {
  int completions = 0;
  // All three calls fall due in the same step. The first to run stops the object, so the other two
  // must be skipped although their time has come: the count is 1, not 3.
  for (int i = 0; i < 3; ++i) {
    Tween::DelayedCall(target, 0.1f, [&] {
      ++completions;
      Tween::Stop(target);
    });
  }
  world.StepSeconds(0.2f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(Tween::IsTweening(target));
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScaleAndScaledOnesCrawl) {
  GameObject* scaled = world.CreateRoot("Scaled");
  Time::SetTimeScale(0.001f);
  world.Step();
  Tween::ScaleTo(target, glm::vec3(3.0f), {.time = 1.0f, .ignoreTimeScale = true});
  Tween::ScaleTo(scaled, glm::vec3(3.0f), {.time = 1.0f});
  bool called = false;
  // The call asks for no clock, yet must arrive after one real second: delayed calls do not follow
  // the time scale.
  Tween::DelayedCall(target, 1.0f, [&] { called = true; });
  world.StepSeconds(1.05f);
  EXPECT_EQ(scale(), glm::vec3(3.0f));
  EXPECT_TRUE(called);
  // 1.05 seconds at a time scale of 0.001 is about 0.001 of the way from 1 to 3, which gives
  // roughly 1.002.
  EXPECT_LT(scaled->transform->localScale().x, 1.01f);
}

TEST_F(TweenTest, PingPongGoesThereAndBackForEver) {
  Tween::MoveTo(target, {.y = 2.0f, .isLocal = true, .time = 1.0f, .loop = LoopType::PingPong});
  world.StepSeconds(0.5f);
  EXPECT_NEAR(position().y, 1.0f, 0.02f);
  world.StepSeconds(0.5f);
  EXPECT_NEAR(position().y, 2.0f, 0.02f);
  world.StepSeconds(0.5f);
  EXPECT_NEAR(position().y, 1.0f, 0.02f);
  world.StepSeconds(0.5f);
  EXPECT_NEAR(position().y, 0.0f, 0.02f);
  // This brings the total to 12.25 seconds. There and back takes 2, so the tween is 0.25 seconds
  // into its seventh trip out, at 2 * 0.25 = 0.5.
  world.StepSeconds(10.25f);
  EXPECT_NEAR(position().y, 0.5f, 0.02f);
  EXPECT_TRUE(Tween::IsTweening(target));
}

TEST_F(TweenTest, LoopStartsOverFromTheStart) {
  Tween::MoveTo(target, {.x = 4.0f, .time = 1.0f, .loop = LoopType::Loop});
  // Half a second into the second pass, which began again at 0, x is half of 4.
  world.StepSeconds(1.5f);
  EXPECT_NEAR(position().x, 2.0f, 0.05f);
}

TEST_F(TweenTest, AWidgetMoveWithSpringOvershootsAndSettlesOnItsEnd) {
  auto* rect = target->AddComponent<RectTransform>();
  rect->anchoredPosition = {-2000.0f, 0.0f, 0.0f};
  Time::SetTimeScale(0.001f);
  Tween::MoveAnchored(rect, glm::vec3(0.0f),
                      {.time = 1.0f, .ease = Ease::Spring, .ignoreTimeScale = true});
  float furthest = -2000.0f;
  // The frames cover the whole one-second move, so the loop sees the peak and the checks after it
  // see the end.
  for (int frame = 0; frame < 61; ++frame) {
    world.Step();
    furthest = std::max(furthest, rect->anchoredPosition.x);
  }
  // The move ends at 0, so a positive x is overshoot. The spring curve reaches about 1.09 a third
  // of the way through, which is about 180 units past the end of a 2000 unit move.
  EXPECT_GT(furthest, 50.0f);
  EXPECT_EQ(rect->anchoredPosition, glm::vec3(0.0f));
  EXPECT_FALSE(Tween::IsTweening(target));
}

// A widget is placed by its rectangle, so a local move of a widget (the coin
// sign dropping in after a fare) must move its anchored position.
TEST_F(TweenTest, ALocalMoveOfAWidgetMovesItsAnchoredPosition) {
  auto* rect = target->AddComponent<RectTransform>();
  rect->anchoredPosition = {40.0f, 300.0f, 0.0f};
  Tween::MoveTo(target, {.y = 0.0f, .isLocal = true, .time = 1.0f});
  world.StepSeconds(1.05f);
  // Only y was given, so x keeps its 40. The local position stays at zero, which shows that the
  // move went to the rectangle alone.
  EXPECT_EQ(rect->anchoredPosition, glm::vec3(40.0f, 0.0f, 0.0f));
  EXPECT_EQ(target->transform->localPosition(), glm::vec3(0.0f));
}

TEST_F(TweenTest, ADelayedMoveReadsItsStartWhenItsDelayEnds) {
  target->transform->SetLocalPosition({0.0f, 500.0f, 0.0f});
  Tween::MoveTo(target, {.y = 0.0f, .isLocal = true, .time = 1.0f, .ease = Ease::InOutBounce});
  // Queued while y is still 500, but its start must be read two seconds later, when the first move
  // has brought y to 0.
  Tween::MoveTo(target, {.y = -1000.0f, .isLocal = true, .time = 1.0f, .delay = 2.0f});
  world.StepSeconds(1.5f);
  EXPECT_EQ(position().y, 0.0f);
  world.StepSeconds(1.0f);
  // At 2.5 seconds the second move is halfway from 0 to -1000. With a start of 500 read at the
  // call, it would be at -250 instead.
  EXPECT_NEAR(position().y, -500.0f, 20.0f);
  world.StepSeconds(1.0f);
  EXPECT_EQ(position().y, -1000.0f);
}

TEST_F(TweenTest, SpeedSetsTheDurationFromTheDistance) {
  // A distance of 6 at 3 units a second makes a two-second move, so x is 3 after one second.
  Tween::MoveTo(target, {.x = 6.0f, .speed = 3.0f});
  world.StepSeconds(1.0f);
  EXPECT_NEAR(position().x, 3.0f, 0.06f);
  world.StepSeconds(1.05f);
  EXPECT_EQ(position().x, 6.0f);
}

TEST_F(TweenTest, StopMoveToLeavesOtherKindsRunning) {
  const TweenId pulse = Tween::ScaleTo(target, glm::vec3(2.0f), {.time = 1.0f});
  const TweenId move = Tween::MoveTo(target, {.x = 5.0f, .time = 1.0f});
  world.StepSeconds(0.5f);
  Tween::StopMoveTo(target);
  const float stoppedX = position().x;
  world.StepSeconds(0.6f);
  EXPECT_FALSE(Tween::IsRunning(move));
  // This tween has ended by finishing, not by being stopped: 1.1 seconds have passed and the scale
  // below is at its full end value.
  EXPECT_FALSE(Tween::IsRunning(pulse));
  EXPECT_EQ(position().x, stoppedX);
  EXPECT_EQ(scale(), glm::vec3(2.0f));
}

TEST_F(TweenTest, ALocalRotationSwingsToItsAngleOnRealTime) {
  Time::SetTimeScale(0.001f);
  Tween::RotateLocalTo(target, {0.0f, 70.0f, 0.0f}, {.time = 1.0f, .ignoreTimeScale = true});
  world.StepSeconds(0.5f);
  // Half of 70 degrees. On the scaled clock the angle would be only about 0.035 by now.
  EXPECT_NEAR(target->transform->localEulerAngles().y, 35.0f, 1.5f);
  world.StepSeconds(0.55f);
  EXPECT_NEAR(target->transform->localEulerAngles().y, 70.0f, 1e-3f);
}

// The sanitizer build catches any touch of the freed object.
TEST_F(TweenTest, TweensAndCallsOfADestroyedObjectOrOwnerEndSilently) {
  GameObject* keeper = world.CreateRoot("Keeper");
  auto* owner = world.CreateRoot("Owner")->AddComponent<Canvas>();
  int calls = 0;
  Tween::DelayedCall(owner, 0.5f, [&] { ++calls; });
  Tween::ScaleTo(target, glm::vec3(2.0f), {.time = 0.5f, .onComplete = [&] { ++calls; }});
  // Here the tweened object survives and only the owner goes, which alone must end the tween
  // without its completion.
  Tween::ScaleTo(keeper, glm::vec3(2.0f),
                 {.time = 0.5f, .owner = owner, .onComplete = [&] { ++calls; }});
  Destroy(owner);
  Destroy(target);
  // Steps well past the 0.5 seconds at which all three callbacks would have been due.
  world.StepSeconds(1.0f);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(Tween::IsTweening(keeper));
}

}  // namespace
}  // namespace curbside::testing
