// Scaled and real time: waits, invokes and fixed steps against the global
// time scale, on the virtual clock (1/60 s a frame).
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/clock.h"
#include "support/test_world.h"

namespace curbside {

// Counts what the clock drives.
class Timekeeper : public Component {
  CURBSIDE_COMPONENT(Timekeeper)
  int fixedSteps = 0;
  int invoked = 0;
  bool scaledWaitDone = false;
  bool realWaitDone = false;
  // -1 means that the wait has not resumed yet; afterwards it holds the number of frames it took.
  int framesUntilCondition = -1;

  void FixedUpdate() override { ++fixedSteps; }
  void Tick() { ++invoked; }
  // Starts both waits at the same moment with the same length, so a difference between them comes
  // from the time scale alone.
  void StartWaits(float seconds) {
    StartCoroutine(ScaledWait(seconds));
    StartCoroutine(RealWait(seconds));
  }
  // Keeps the pointer and not the value, so a caller can change the flag during the wait; the flag
  // must outlive the sequence.
  void WaitForFlag(const bool* flag) { StartCoroutine(ConditionWait(flag)); }

 private:
  Coroutine ScaledWait(float seconds) {
    co_await WaitForSeconds(seconds);
    scaledWaitDone = true;
  }
  Coroutine RealWait(float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    realWaitDone = true;
  }
  Coroutine ConditionWait(const bool* flag) {
    const int started = Time::frameCount();
    co_await WaitUntil([flag] { return *flag; });
    framesUntilCondition = Time::frameCount() - started;
  }
};

// Reads Time::deltaTime() where game code reads it.
class StepReader : public Component {
  CURBSIDE_COMPONENT(StepReader)
  std::vector<float> inFixedUpdate;
  std::vector<float> inUpdate;
  // The same call as in Update, yet it yields a different length depending on where it is read.
  void FixedUpdate() override { inFixedUpdate.push_back(Time::deltaTime()); }
  void Update() override { inUpdate.push_back(Time::deltaTime()); }
};

CURBSIDE_REGISTER_COMPONENT(Timekeeper, Operation("Tick", &Timekeeper::Tick))
CURBSIDE_REGISTER_COMPONENT(StepReader)

namespace {

using testing::TestWorld;

// One frame has already passed when this returns, so callers count from a component that has
// started.
Timekeeper* MakeTimekeeper(TestWorld& world) {
  Timekeeper* keeper = world.CreateRoot("Keeper")->AddComponent<Timekeeper>();
  world.Step();  // Start has run
  return keeper;
}

TEST(TimeScale, SlowsScaledWaitsAndInvokesButNotRealWaits) {
  TestWorld world;
  Timekeeper* keeper = MakeTimekeeper(world);
  Time::SetTimeScale(0.001f);
  // A new scale applies from the next frame on, so one frame passes before the waits begin.
  world.Step();
  keeper->StartWaits(2.0f);
  keeper->Invoke("Tick", 2.0f);
  // 2.1 real seconds are 0.0021 scaled seconds, enough for the real wait and far too little for
  // the scaled one.
  world.StepSeconds(2.1f);
  EXPECT_TRUE(keeper->realWaitDone);
  EXPECT_FALSE(keeper->scaledWaitDone);
  EXPECT_EQ(keeper->invoked, 0);
  world.StepSeconds(60.0f);
  EXPECT_FALSE(keeper->scaledWaitDone) << "60 real seconds are 0.06 scaled seconds";
  Time::SetTimeScale(1.0f);
  // Scaled waits keep the time they have gathered, about 0.06 s; with the scale back at 1, another
  // 2.1 s carries both past 2.0.
  world.StepSeconds(2.1f);
  EXPECT_TRUE(keeper->scaledWaitDone);
  EXPECT_EQ(keeper->invoked, 1);
}

TEST(TimeScale, ChangeTakesEffectFromTheNextFrame) {
  TestWorld world;
  world.Step();
  const float before = Time::deltaTime();
  Time::SetTimeScale(0.5f);
  // The current frame's step is fixed once the frame has begun, so all code in one frame works
  // with the same length.
  EXPECT_FLOAT_EQ(Time::deltaTime(), before);
  world.Step();
  EXPECT_NEAR(Time::deltaTime(), before * 0.5f, 1e-6);
  EXPECT_NEAR(Time::unscaledDeltaTime(), before, 1e-6);
}

TEST(FixedSteps, FollowScaledTime) {
  struct Case {
    float scale;
    int expectedPerSecond;
  };
  // Expected is the scale divided by the 0.02 s step: 0.5 gives 25, 0.15 gives 7.5 and is entered
  // as 7, and 0.001 gives 0.05, so no step or at most one.
  for (const Case& c : {Case{1.0f, 50}, Case{0.5f, 25}, Case{0.15f, 7}, Case{0.001f, 0}}) {
    TestWorld world;
    Timekeeper* keeper = MakeTimekeeper(world);
    Time::SetTimeScale(c.scale);
    world.Step();
    // Set to zero after a frame at the new scale, so steps taken at the old one are not counted.
    keeper->fixedSteps = 0;
    world.StepSeconds(1.0f);
    EXPECT_NEAR(keeper->fixedSteps, c.expectedPerSecond, 1) << "time scale " << c.scale;
  }
}

TEST(FixedSteps, AFrameNeverAdvancesMoreThanTheMaximumStep) {
  // Drives the clock directly, since world.Step advances by 1/60 s a frame and would not reach the
  // limit.
  detail::Clock clock;
  clock.BeginFrame(5.0);
  // A five second stall moves the game by a third of a second, about 16 fixed steps instead of
  // 250, so one slow frame does not bring on a long run of catch-up steps.
  EXPECT_NEAR(clock.deltaTime, 1.0 / 3.0, 1e-9);
  EXPECT_NEAR(clock.realtime, 5.0, 1e-9) << "real time still tells the truth";
  EXPECT_NEAR(clock.unscaledDeltaTime, 5.0, 1e-9);
}

TEST(FixedSteps, DeltaTimeReadsTheFixedStepInsideFixedUpdate) {
  TestWorld world;
  auto* reader = world.CreateRoot("Reader")->AddComponent<StepReader>();
  Time::SetTimeScale(0.5f);
  // Half a second at half speed is 0.25 scaled seconds, about 12 fixed steps, so the loop below
  // has values to check. Each is the full 0.02 s: a lower scale makes fixed steps rarer, not
  // shorter.
  world.StepSeconds(0.5f);
  ASSERT_FALSE(reader->inFixedUpdate.empty());
  for (float step : reader->inFixedUpdate) EXPECT_FLOAT_EQ(step, Time::fixedDeltaTime());
  ASSERT_FALSE(reader->inUpdate.empty());
  EXPECT_NEAR(reader->inUpdate.back(), 0.5f / 60.0f, 1e-6) << "outside, the frame's scaled step";
}

TEST(Invoke, ZeroOrNegativeDelayRunsInTheNextFrame) {
  for (float delay : {0.0f, -3.0f}) {
    TestWorld world;
    Timekeeper* keeper = MakeTimekeeper(world);
    keeper->Invoke("Tick", delay);
    EXPECT_EQ(keeper->invoked, 0);
    world.Step();
    EXPECT_EQ(keeper->invoked, 1) << "delay " << delay;
    // Ten more frames without another call show that a negative delay neither repeats nor counts
    // as several overdue calls.
    world.Step(10);
    EXPECT_EQ(keeper->invoked, 1);
  }
}

TEST(Invoke, RepeatsByPeriodUntilCancelledByName) {
  TestWorld world;
  Timekeeper* keeper = MakeTimekeeper(world);
  // Due at 0.02 s, 2.02 s and 4.02 s: one call by 0.1 s and three by 4.1 s. The next would come at
  // 6.02 s, within the last wait, so a count that stays at three shows that the cancel worked.
  keeper->InvokeRepeating("Tick", 0.02f, 2.0f);
  world.StepSeconds(0.1f);
  EXPECT_EQ(keeper->invoked, 1);
  world.StepSeconds(4.0f);
  EXPECT_EQ(keeper->invoked, 3);
  EXPECT_TRUE(keeper->IsInvoking("Tick"));
  keeper->CancelInvoke("Tick");
  EXPECT_FALSE(keeper->IsInvoking("Tick"));
  world.StepSeconds(4.0f);
  EXPECT_EQ(keeper->invoked, 3);
}

TEST(Invoke, UnknownOperationIsLoggedAndIgnored) {
  TestWorld world;
  Timekeeper* keeper = MakeTimekeeper(world);
  keeper->Invoke("NoSuchThing", 0.0f);
  world.Step(2);
  // A name with no registered operation leaves nothing pending.
  EXPECT_FALSE(keeper->IsInvoking("NoSuchThing"));
}

TEST(Coroutines, WaitUntilResumesInTheFirstLaterFrameTheConditionHolds) {
  TestWorld world;
  Timekeeper* keeper = MakeTimekeeper(world);
  // True from the start, and the sequence still waits for the next frame before it goes on.
  bool flag = true;
  keeper->WaitForFlag(&flag);
  EXPECT_EQ(keeper->framesUntilCondition, -1) << "a sequence never resumes inside its start";
  world.Step();
  EXPECT_EQ(keeper->framesUntilCondition, 1);
  flag = false;
  keeper->framesUntilCondition = -1;
  keeper->WaitForFlag(&flag);
  world.Step(5);
  EXPECT_EQ(keeper->framesUntilCondition, -1);
  flag = true;
  world.Step();
  // Five frames with the flag down and one with it up; the wait looks at the flag again as frames
  // pass and not just once.
  EXPECT_EQ(keeper->framesUntilCondition, 6);
}

}  // namespace
}  // namespace curbside
