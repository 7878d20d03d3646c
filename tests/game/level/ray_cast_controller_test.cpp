// The taxi's downward sensor over real trigger markers: when a stop counts,
// what the pick-up and drop-off stops do, and what a delivery pays.
#include <gtest/gtest.h>

#include "game/level/bubble_effect.h"
#include "game/level/level_fixture.h"
#include "platform/tween.h"

namespace curbside::testing {
namespace {

// Child order of the markers under a level point; spot() and GetChild() both take these indices.
constexpr int kPickUp = 0;
constexpr int kDropOff = 1;

class SensorTest : public LevelTest {
 protected:
  RayCastControllerScript* sensor() const { return RayCastControllerScript::instance.get(); }
  bool PickUpStarted() const { return hood()->passengerpicPanel1->gameObject->activeSelf(); }
  bool DropOffStarted() const { return hood()->passengerdropPanel1->gameObject->activeSelf(); }
  CanvasGroup* controls() const { return hood()->controls->GetComponent<CanvasGroup>(); }
  bool Frozen() const {
    return vehicle()->GetComponent<Rigidbody>()->constraints == RigidbodyConstraints::FreezeAll;
  }
  // Level 1's own point 0, with its drop-off marker shown and a passenger aboard.
  void CarryToPointZero() {
    // Puts the passenger state in place by hand, so a drop-off test need not play a pick-up first.
    // The stop has to undo the marker and picDone again.
    point(0)->transform->GetChild(kDropOff)->gameObject->SetActive(true);
    hood()->passengerDropTime->gameObject->SetActive(true);
    hood()->picDone = true;
  }
};

TEST_F(SensorTest, OnlyAHeadingWithinFiveDegreesOfTheMarkerFillsTheGauge) {
  struct Case {
    float yaw;
    bool fills;
  };
  // 4.9 and 5.0 bracket the limit, which is itself outside. -4.9 shows that the sign of the
  // heading error is dropped, and 180 that facing the marker backwards does not count.
  for (const Case c : {Case{0.0f, true}, Case{4.9f, true}, Case{-4.9f, true}, Case{5.0f, false},
                       Case{180.0f, false}}) {
    SCOPED_TRACE(c.yaw);
    Load(LevelOptions(1));
    PlaceOn(spot(0, kPickUp), c.yaw);
    world.Step();
    EXPECT_NEAR(sensor()->angle, std::abs(c.yaw), 1e-3f);
    EXPECT_EQ(gauge()->gameObject->activeSelf(), c.fills);
    EXPECT_FLOAT_EQ(gauge()->fillAmount, c.fills ? 0.03f : 0.0f);
    // With the first step this makes 41 frames, more than the 34 a stop needs, so a heading that
    // does not count has had time enough to stop wrongly.
    world.Step(40);
    EXPECT_EQ(PickUpStarted(), c.fills);
  }
}

TEST_F(SensorTest, TheThirtyFourthAlignedFrameStopsForThePickUp) {
  Load(LevelOptions(1));
  GameObject* marker = point(0)->transform->GetChild(kPickUp)->gameObject;
  ASSERT_TRUE(marker->activeSelf());
  PlaceOn(spot(0, kPickUp));
  // Each aligned frame adds 0.03, so 33 frames give 0.99, just short of full, and the 34th passes
  // 1.
  world.Step(33);
  EXPECT_FALSE(PickUpStarted());
  EXPECT_TRUE(gauge()->gameObject->activeSelf());
  EXPECT_NEAR(gauge()->fillAmount, 0.99f, 1e-4f);
  EXPECT_FALSE(Frozen());

  world.Step();
  EXPECT_TRUE(PickUpStarted());
  EXPECT_FALSE(gauge()->gameObject->activeSelf());
  EXPECT_EQ(gauge()->fillAmount, 0.0f);
  EXPECT_EQ(controls()->alpha, 0.0f);
  EXPECT_FALSE(controls()->blocksRaycasts);
  EXPECT_FALSE(marker->activeSelf()) << "the pick-up marker goes away";
  EXPECT_TRUE(Frozen());
  EXPECT_TRUE(hood()->isPause) << "the pick-up sequence has begun";
}

TEST_F(SensorTest, LeavingTheMarkerResetsTheGaugeButNoHitKeepsIt) {
  Load(LevelOptions(1));
  PlaceOn(spot(0, kPickUp));
  world.Step(20);
  ASSERT_NEAR(gauge()->fillAmount, 0.6f, 1e-4f);

  // The ray hits nothing here, which only pauses the gauge: the five steps neither add to the fill
  // nor clear it.
  Place(kNowhere);
  world.Step(5);
  EXPECT_NEAR(gauge()->fillAmount, 0.6f, 1e-4f) << "nothing below: the fill stays";
  EXPECT_TRUE(gauge()->gameObject->activeSelf());
  PlaceOn(spot(0, kPickUp));
  world.Step(13);
  EXPECT_FALSE(PickUpStarted());
  world.Step();
  EXPECT_TRUE(PickUpStarted()) << "20 + 14 aligned frames";

  Load(LevelOptions(1));
  PlaceOn(spot(0, kPickUp));
  world.Step(20);
  // Here there is a surface below, and a hit on something other than the marker clears the fill
  // within one frame.
  Place(kOnTheRoad);
  world.Step();
  EXPECT_FALSE(gauge()->gameObject->activeSelf());
  EXPECT_EQ(gauge()->fillAmount, 0.0f) << "the road resets the gauge";
  PlaceOn(spot(0, kPickUp));
  // After the reset the full count is due again; had the 20 earlier frames survived, the stop
  // would come on the 14th.
  world.Step(33);
  EXPECT_FALSE(PickUpStarted());
  world.Step();
  EXPECT_TRUE(PickUpStarted());
}

TEST_F(SensorTest, TheDropOffStopSetsThePassengerClockThatTheFareIsReadFrom) {
  struct Case {
    float runClock;
    float passengerClock;
    float passengerTime;
    int fare;
    bool pulsing;  // the passenger clock's pulse had started
  };
  // The stop overwrites the passenger clock, and the fare goes with the new value: 95 becomes 180
  // and pays 100, 120 becomes 95 and pays 250. In the second row the new value equals the run
  // clock.
  for (const Case c : {Case{250, 95, 180, 100, false}, Case{95, 120, 95, 250, true}}) {
    SCOPED_TRACE(::testing::Message() << c.runClock << " / " << c.passengerClock);
    Load(LevelOptions(1));
    CarryToPointZero();
    Time::SetTimeScale(0.0f);  // the clocks hold their values through the stop
    world.Step();
    hood()->mytime = c.runClock;
    hood()->passengerTime = c.passengerClock;
    Text* clock = hood()->passengerDropTime.get();
    auto* pulse = clock->GetComponent<bubbleEffect>();
    if (c.pulsing) pulse->SetEnabled(true);
    // Red and 0.95 differ from what is expected after the stop, so the reset to white and full
    // size can be seen.
    clock->color = glm::vec4(1, 0, 0, 1);
    clock->transform->SetLocalScale(glm::vec3(0.95f));
    PlaceOn(spot(0, kDropOff));
    // The gauge counts frames, not scaled time, so it fills even at time scale 0.
    world.Step(34);

    ASSERT_TRUE(DropOffStarted());
    EXPECT_EQ(hood()->passengerTime, c.passengerTime);
    EXPECT_TRUE(vehicle()->GetComponent<BoxCollider>()->isTrigger());
    EXPECT_FALSE(hood()->picDone);
    EXPECT_EQ(controls()->alpha, 0.0f);
    EXPECT_FALSE(point(0)->transform->GetChild(kDropOff)->gameObject->activeSelf());
    EXPECT_TRUE(Frozen());
    EXPECT_EQ(clock->text, "00:00 sec");
    EXPECT_EQ(clock->color, glm::vec4(1.0f));
    EXPECT_FALSE(pulse->enabled());
    // Disabling the component does not end a tween already under way, so the exact size is checked
    // just for the clock whose pulse had not started.
    if (c.pulsing) {
      EXPECT_TRUE(Tween::IsRunning(pulse->id)) << "a started pulse goes on";
    } else {
      EXPECT_EQ(clock->transform->localScale(), glm::vec3(1.0f));
    }

    Time::SetTimeScale(1.0f);
    world.StepSeconds(2.6f);  // the drop-off sequence pays after its first wait
    EXPECT_EQ(PreferenceStore::GetInt("Earning"), c.fare);
  }
}

TEST_F(SensorTest, AFareReachingTheTargetCompletesTheLevelAfterOneAndAHalfRealAndTwoScaledSeconds) {
  Load(LevelOptions(4).Target(1000));
  hood()->isPause = true;  // as during the drop-off sequence
  // 900 + 100 meets the target of 1000 exactly, which shows that reaching it is enough.
  PreferenceStore::SetInt("Earning", 900);
  hood()->passengerTime = 180.0f;  // fare 100
  // Half speed tells the two kinds of wait apart: 1.5 real seconds plus 2 scaled ones take 1.5 + 4
  // = 5.5 s, where two real waits would take 3.5 s and two scaled ones 7 s.
  Time::SetTimeScale(0.5f);
  world.Step();
  sensor()->ActivitiesOnPassengerDrop();
  EXPECT_EQ(PreferenceStore::GetInt("Earning"), 1000);

  world.StepSeconds(1.1f);
  EXPECT_EQ(
      GameObject::Find("Canvas/GameComplete")->GetComponent<RectTransform>()->anchoredPosition,
      glm::vec3(0.0f));
  EXPECT_EQ(controls()->alpha, 1.0f);
  EXPECT_TRUE(hood()->map->activeSelf());
  world.StepSeconds(0.5f);  // 1.6 s real
  EXPECT_EQ(controls()->alpha, 0.0f);
  EXPECT_FALSE(hood()->map->activeSelf());
  world.StepSeconds(3.8f);  // 5.4 s real: 1.5 s + 3.9 s at half speed
  EXPECT_FALSE(hood()->endPosition);
  world.StepSeconds(0.2f);
  EXPECT_TRUE(hood()->endPosition);
  EXPECT_EQ(SceneManager::activeSceneName(), "Game Play") << "no outcome while paused";
  // endPosition is already set and the pause alone held the outcome back, so one step after it
  // lifts is enough.
  hood()->isPause = false;
  world.Step();
  EXPECT_EQ(PreferenceStore::GetString("GameOver"), "LevelComplete");
  EXPECT_EQ(PreferenceStore::GetInt("Earning"), 1000);
}

TEST_F(SensorTest, AFareBelowTheTargetShowsTheCoinAndTheGoodJobBanner) {
  Load(LevelOptions(4).Target(1000));
  hood()->isPause = true;
  hood()->passengerTime = 85.0f;  // fare 200
  world.Step();
  sensor()->ActivitiesOnPassengerDrop();
  EXPECT_EQ(PreferenceStore::GetInt("Earning"), 200);
  // The banner rests off to the side at x = -2000 and shows at 0; the coin moves along y instead,
  // between -1000 and 0.
  const auto goodJob = [] {
    return GameObject::Find("Canvas/GoodJob")->GetComponent<RectTransform>()->anchoredPosition.x;
  };
  const auto coin = [this] {
    return hood()->dollarSign->GetComponent<RectTransform>()->anchoredPosition.y;
  };

  world.StepSeconds(1.05f);
  EXPECT_NEAR(coin(), 0.0f, 1e-3f) << "dropped in";
  world.StepSeconds(1.9f);  // 2.95 s
  EXPECT_EQ(goodJob(), -2000.0f);
  EXPECT_LT(coin(), -500.0f) << "leaving";
  world.StepSeconds(0.1f);  // 3.05 s
  EXPECT_NEAR(coin(), -1000.0f, 1e-3f) << "gone again";
  world.StepSeconds(1.0f);  // 4.05 s
  EXPECT_EQ(goodJob(), 0.0f);
  world.StepSeconds(0.9f);  // 4.95 s
  EXPECT_EQ(goodJob(), 0.0f);
  world.StepSeconds(1.1f);  // 6.05 s
  EXPECT_EQ(goodJob(), -2000.0f);
  EXPECT_FALSE(hood()->endPosition);
}

}  // namespace
}  // namespace curbside::testing
