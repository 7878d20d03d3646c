// The pick-up and drop-off sequences on the small level, started by the
// sensor from real stops and followed along their time lines.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/log.h"
#include "game/level/level_fixture.h"
#include "game/presentation/fading_stage.h"
#include "game/presentation/horizontal_rotation.h"
#include "platform/engine/random.h"
#include "platform/spline.h"

namespace curbside::testing {
namespace {

// Child indices under a parking point, used both with `spot` and with GetChild. Child 2 is the
// passenger group that `group` returns.
constexpr int kPickUp = 0;
constexpr int kDropOff = 1;

// What the run looks like at one moment of a sequence.
struct RunState {
  // Filled by position in this order: {true, false, false, true, false} is a paused run with
  // nobody picked up, the controls hidden, the taxi frozen and its collider solid.
  bool isPause;
  bool picDone;
  bool controlsShown;
  bool frozen;
  bool trigger;
};

// A test loads a level, calls StopOn to trigger a sequence and then moves through it with At,
// whose times count from that stop. A second StopOn restarts the count, so drop-off times are not
// added to pick-up times.
class BoardingTest : public LevelTest {
 protected:
  // Looked up on every call and not kept, since some tests load several levels in a row.
  VehicleCameraConfig* taxi() const { return VehicleCameraConfig::instance.get(); }
  bool Active(const Ref<Image>& panel) const { return panel->gameObject->activeSelf(); }
  // Tells whether the swing component is enabled, not how far the door is open; the angle is
  // checked separately on the gate's transform.
  bool DoorSwinging() const { return taxi()->gate->GetComponent<HorizontalRotation>()->enabled(); }
  bool MainCameraOn() const { return hood()->mainCamera->enabled(); }
  // Take the mark just before the moment of interest. The whole log line is compared, so a change
  // of clip, volume or wording counts as no play.
  static int DoorPlaysSince(std::size_t mark) {
    const std::vector<std::string> lines = detail::LoggedSince(mark).lines;
    return static_cast<int>(
        std::count(lines.begin(), lines.end(), "Audio: play \"door\" at volume 1"));
  }
  bool SideCameraOn() const { return taxi()->sideCamera->activeSelf(); }

  void ExpectRun(const RunState& expected) const {
    EXPECT_EQ(hood()->isPause, expected.isPause);
    EXPECT_EQ(hood()->picDone, expected.picDone);
    auto* controls = hood()->controls->GetComponent<CanvasGroup>();
    // Visibility and touch blocking are checked together, since hidden controls that still blocked
    // raycasts would go on catching touches.
    EXPECT_EQ(controls->alpha, expected.controlsShown ? 1.0f : 0.0f);
    EXPECT_EQ(controls->blocksRaycasts, expected.controlsShown);
    EXPECT_EQ(vehicle()->GetComponent<Rigidbody>()->constraints == RigidbodyConstraints::FreezeAll,
              expected.frozen);
    EXPECT_EQ(vehicle()->GetComponent<BoxCollider>()->isTrigger(), expected.trigger);
  }

  // Drives onto a spot and waits for the stop; the sequence's clock starts
  // in the frame of the stop.
  void StopOn(GameObject* spot, float yaw = 0.0f) {
    PlaceOn(spot, yaw);
    // The stop has to fall in the last of these 34 frames, because `started_` is read right after
    // them. If the sensor took longer or shorter, each time in these tests would shift.
    world.Step(34);
    started_ = Time::frameCount();
  }
  // Steps until `seconds` (at the virtual 60 frames a second) after the stop.
  void At(float seconds) {
    // Rounded, not cut off, so a product a hair below a whole number keeps its frame: 2.6 s is
    // frame 156. Coming from 2.4 s, frame 144, that leaves 12 frames to step.
    const int target = started_ + static_cast<int>(std::lround(seconds * 60.0f));
    // A fatal failure in a helper returns from the helper alone, so the test would carry on at the
    // wrong moment.
    ASSERT_GE(target, Time::frameCount()) << "the time line runs forward";
    world.Step(target - Time::frameCount());
  }
  GameObject* group(int i) const { return point(i)->transform->GetChild(2)->gameObject; }
  static bool Parked(GameObject* figure) {
    return figure->GetComponent<Animator>()->GetBool("IsParked");
  }

  int started_ = 0;
};

TEST_F(BoardingTest, PickUpFollowsItsTimeLineForEachVehicleNumber) {
  struct Case {
    int vehicle;
    // Measured from the stop. Vehicles 1, 5 and 6 hand over at 10.5 s, and 0 and 7, on either side
    // of them, at 11.2 s.
    float handOver;  // stage 2 starts
  };
  for (const Case c :
       {Case{0, 11.2f}, Case{1, 10.5f}, Case{5, 10.5f}, Case{6, 10.5f}, Case{7, 11.2f}}) {
    SCOPED_TRACE(c.vehicle);
    Load(LevelOptions(1).Vehicle(c.vehicle));
    StopOn(spot(0, kPickUp));
    ASSERT_TRUE(Active(hood()->passengerpicPanel1));
    ExpectRun({true, false, false, true, false});
    EXPECT_TRUE(MainCameraOn());

    // Most events are checked in pairs, 0.1 s before and 0.1 s after. The door opens at 2.5 s, so
    // nothing may have happened at 2.4 s and everything below must have by 2.6 s.
    At(2.4f);
    EXPECT_EQ(passenger(0, 0)->GetComponent<SplineFollower>(), nullptr);
    EXPECT_FALSE(DoorSwinging());
    const std::size_t beforeDoor = detail::LogMark();
    At(2.6f);
    EXPECT_EQ(DoorPlaysSince(beforeDoor), 1) << "the door clip as the door opens";
    EXPECT_FALSE(MainCameraOn());
    EXPECT_TRUE(taxi()->splinesHolder->activeSelf());
    EXPECT_TRUE(SideCameraOn());
    EXPECT_TRUE(DoorSwinging());
    for (int i = 0; i < 3; ++i) {
      GameObject* figure = passenger(0, i);
      auto* follower = figure->GetComponent<SplineFollower>();
      ASSERT_NE(follower, nullptr) << i;
      EXPECT_EQ(follower->spline->gameObject->name, "Path" + std::to_string(i));
      // The path may turn a passenger about y alone, which keeps the figure upright on a sloping
      // spline.
      EXPECT_FALSE(follower->applyRotationX);
      EXPECT_TRUE(follower->applyRotationY);
      EXPECT_FALSE(follower->applyRotationZ);
      EXPECT_EQ(follower->updateMode, SplineUpdateMode::FixedUpdate);
      EXPECT_TRUE(follower->moveThroughRigidbody);
      EXPECT_FALSE(figure->GetComponent<BoxCollider>()->enabled());
      EXPECT_TRUE(Parked(figure));
    }
    EXPECT_TRUE(hood()->isPause);

    At(3.6f);
    EXPECT_NEAR(taxi()->gate->transform->localEulerAngles().y, 70.0f, 0.01f) << "door open";
    At(9.0f);
    // The offset is in world axes, which match the taxi's own because StopOn was called with a yaw
    // of 0. For a turned taxi it would have to be rotated.
    const glm::vec3 seat = vehicle()->transform->position() + glm::vec3(0, 0, -1);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(passenger(0, 0)->transform->position(), seat, 0.05f)))
        << "walked into the taxi";

    At(c.handOver - 0.1f);
    EXPECT_TRUE(Active(hood()->passengerpicPanel1));
    EXPECT_FALSE(Active(hood()->passengerpicPanel2));
    At(c.handOver + 0.1f);
    EXPECT_FALSE(Active(hood()->passengerpicPanel1));
    EXPECT_TRUE(Active(hood()->passengerpicPanel2));

    // The second stage lasts 2.5 s, so the taxi is handed back at 13.0 s for a hand-over at 10.5 s
    // and at 13.7 s for one at 11.2 s.
    At(c.handOver + 2.4f);
    EXPECT_TRUE(hood()->isPause);
    EXPECT_FALSE(point(0)->transform->GetChild(kDropOff)->gameObject->activeSelf());
    At(c.handOver + 2.6f);
    ExpectRun({false, true, true, false, false});
    EXPECT_NEAR(hood()->passengerTime, 300.0f - 0.1f, 0.02f) << "set to 300, then running";
    EXPECT_TRUE(hood()->passengerDropTime->gameObject->activeSelf());
    EXPECT_TRUE(point(0)->transform->GetChild(kDropOff)->gameObject->activeSelf());
    EXPECT_FALSE(SideCameraOn());
    EXPECT_TRUE(MainCameraOn());
    EXPECT_FALSE(DoorSwinging());
    // Exactly the identity: the door is put back to its closed pose, leaving no remainder of the
    // swing.
    EXPECT_EQ(taxi()->gate->transform->localRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_FALSE(Active(hood()->passengerpicPanel2));

    At(c.handOver + 3.4f);
    EXPECT_TRUE(group(0)->activeSelf());
    At(c.handOver + 3.6f);
    EXPECT_FALSE(group(0)->activeSelf()) << "the passengers disappear";
    EXPECT_LT(hood()->passengerTime, 300.0f) << "the passenger clock runs";
  }
}

TEST_F(BoardingTest, PickUpSetsThePassengerClockFromTheShorterOfTheTwo) {
  struct Case {
    float runClock;
    float passengerClock;
    float expected;
  };
  // A run clock above the passenger clock gives a full 300, as with 250 against 180. Otherwise the
  // run clock is taken: 120 against 180 gives 120, and the tie at 150 gives 150. The 180 itself is
  // never the result.
  for (const Case c : {Case{250, 180, 300}, Case{120, 180, 120}, Case{150, 150, 150}}) {
    SCOPED_TRACE(c.runClock);
    Load(LevelOptions(1));
    StopOn(spot(0, kPickUp));
    // Late enough for the sequence to be well under way and before the switch at 13.7 s, which
    // reads the two clocks set below.
    At(12.0f);
    hood()->mytime = c.runClock;  // the run is paused: nothing moves them now
    hood()->passengerTime = c.passengerClock;
    At(13.8f);  // 13.7 s: the switch, then 0.1 s of passenger clock
    EXPECT_NEAR(hood()->passengerTime, c.expected - 0.1f, 0.02f);
  }
}

TEST_F(BoardingTest, DropOffFollowsItsTimeLineAndDrawsTheNextPoint) {
  Load(LevelOptions(1));
  StopOn(spot(0, kPickUp));
  // Past the hand-back at 13.7 s but before the passengers disappear, one second after it.
  At(14.0f);
  // The drop-off spot turned off the world axes: the door closes in the taxi's frame.
  GameObject* dropSpot = spot(0, kDropOff);
  dropSpot->transform->SetEulerAngles({0, 30, 0});
  world.Step();
  Random::InitState(99);
  // Draws the number the game will get, then the seed is set again so that the game draws the same
  // one. This holds only while nothing else takes a random number before the next point is chosen.
  const int drawn = Random::Range(0, kParkingPoints);
  Random::InitState(99);
  StopOn(dropSpot, 30.0f);
  ASSERT_TRUE(Active(hood()->passengerdropPanel1));
  // Unlike at the pick-up, the taxi's collider is a trigger during the drop-off; it turns solid
  // again at the hand-back.
  ExpectRun({true, false, false, true, true});

  At(2.4f);
  EXPECT_FALSE(group(0)->activeSelf());
  EXPECT_EQ(PreferenceStore::GetInt("Earning"), 0);
  const std::size_t beforeDoor = detail::LogMark();
  At(2.6f);
  EXPECT_EQ(DoorPlaysSince(beforeDoor), 1) << "the door clip as the door opens";
  EXPECT_TRUE(group(0)->activeSelf());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(passenger(0, i)->GetComponent<SplineFollower>()->wrapMode, SplineWrapMode::PingPong);
    EXPECT_TRUE(Parked(passenger(0, i)));
  }
  // The balance was 0 at 2.4 s and must still be 100 at 13.1 s, so the fare is paid as the door
  // opens and not again later.
  EXPECT_EQ(PreferenceStore::GetInt("Earning"), 100) << "the fare, once";
  EXPECT_TRUE(SideCameraOn());
  EXPECT_TRUE(MainCameraOn()) << "stays on in this stage";
  EXPECT_TRUE(DoorSwinging());
  ExpectRun({true, false, false, true, true});

  At(10.4f);
  EXPECT_TRUE(Active(hood()->passengerdropPanel1));
  At(10.6f);
  EXPECT_FALSE(Active(hood()->passengerdropPanel1));
  EXPECT_TRUE(Active(hood()->passengerdropPanel2));
  EXPECT_TRUE(hood()->isPause);

  At(13.1f);
  ExpectRun({false, false, true, false, false});
  EXPECT_EQ(manager()->tempNum, drawn);
  EXPECT_EQ(ActivePoints(), std::vector<int>{drawn});
  EXPECT_TRUE(point(drawn)->transform->GetChild(kPickUp)->gameObject->activeSelf());
  // The draw may return the point just served, in which case it stays active.
  EXPECT_EQ(point(0)->activeSelf(), drawn == 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(passenger(0, i)->GetComponent<SplineFollower>(), nullptr) << i;
    EXPECT_FALSE(Parked(passenger(0, i)));
    // The three figures stand in a row along z, at -1, 0 and 1.
    EXPECT_EQ(passenger(0, i)->transform->localPosition(), glm::vec3(0, 0, i - 1)) << "home";
  }
  EXPECT_FALSE(taxi()->splinesHolder->activeSelf());
  EXPECT_FALSE(SideCameraOn());
  EXPECT_TRUE(MainCameraOn());
  EXPECT_FALSE(DoorSwinging());
  EXPECT_EQ(taxi()->gate->transform->localRotation(), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(PreferenceStore::GetInt("Earning"), 100);

  Image* loading = manager()->loadings[0].get();
  At(14.9f);
  EXPECT_TRUE(Active(hood()->passengerdropPanel2));
  // The loading image stays fully transparent until the last panel goes at 15 s, and then turns
  // opaque white.
  EXPECT_EQ(loading->color, glm::vec4(0.0f));
  At(15.1f);
  EXPECT_FALSE(Active(hood()->passengerdropPanel2));
  EXPECT_EQ(loading->color, glm::vec4(1.0f));
  for (const auto& panel : {hood()->passengerpicPanel1, hood()->passengerpicPanel2,
                            hood()->passengerdropPanel1, hood()->passengerdropPanel2}) {
    EXPECT_FALSE(Active(panel)) << "every panel is off again";
  }
}

TEST_F(BoardingTest, StagesWithoutACoverStillHandTheTaxiBack) {
  Load(LevelOptions(1).Vehicle(1));
  for (const char* panel : {"PickPanel1", "PickPanel2"}) {
    // Both pick-up panels lose their image, yet the hand-back must come at the usual time, 10.5 +
    // 2.5 = 13.0 s for vehicle 1.
    GameObject::Find(std::string("Canvas/") + panel)->GetComponent<FadingStage>()->splashImage =
        nullptr;
  }
  StopOn(spot(0, kPickUp));
  At(13.1f);
  ExpectRun({false, true, true, false, false});
}

TEST_F(BoardingTest, LevelFiveWalksItsOwnPointAndLevelSixTheDrawnOne) {
  struct Case {
    int level;
    int walking;  // the point whose passengers get followers
  };
  for (const Case c : {Case{5, 4}, Case{6, 2}}) {
    SCOPED_TRACE(c.level);
    Load(LevelOptions(c.level));
    // Point 2 becomes the drawn one, whatever the level started on.
    for (int i = 0; i < kParkingPoints; ++i) point(i)->SetActive(false);
    // The number and the active point are changed together, so that the manager and the scene
    // agree on which point is drawn.
    manager()->tempNum = 2;
    point(2)->SetActive(true);
    point(2)->transform->GetChild(kPickUp)->gameObject->SetActive(true);
    // The taxi stops at point 2 in both levels. In level 5 the walkers are still those of point 4,
    // so there the level decides and not the place of the stop.
    StopOn(spot(2, kPickUp));
    At(2.6f);
    for (int i = 0; i < kParkingPoints; ++i) {
      EXPECT_EQ(passenger(i, 0)->GetComponent<SplineFollower>() != nullptr, i == c.walking) << i;
    }
  }
}

// A passenger lost to the clock gives the job up: when its point is drawn
// again, its passengers wait at the kerb as before, with no paths of their own.
TEST_F(BoardingTest, AJobGivenUpLeavesItsPointAsFreshAsBefore) {
  Load(LevelOptions(6));
  const int job = manager()->tempNum;
  // Recorded before the stop, while the passenger still waits at the kerb; the last check compares
  // against it.
  const glm::vec3 home = passenger(job, 0)->transform->localPosition();
  StopOn(spot(job, kPickUp));
  At(15.0f);
  ASSERT_TRUE(hood()->picDone);
  ASSERT_FALSE(group(job)->activeSelf()) << "the passengers are aboard";
  ASSERT_TRUE(point(job)->transform->GetChild(kDropOff)->gameObject->activeSelf());

  // Less than one frame of 1/60 s, so the clock runs out in the next frame.
  hood()->passengerTime = 0.01f;
  world.Step(2);
  ASSERT_FALSE(hood()->picDone) << "the passenger is lost";
  EXPECT_TRUE(group(job)->activeSelf());
  EXPECT_FALSE(point(job)->transform->GetChild(kDropOff)->gameObject->activeSelf());
  EXPECT_FALSE(taxi()->splinesHolder->activeSelf());
  for (int figure = 0; figure < 3; ++figure) {
    EXPECT_EQ(passenger(job, figure)->GetComponent<SplineFollower>(), nullptr) << figure;
    EXPECT_FALSE(Parked(passenger(job, figure))) << figure;
  }
  EXPECT_TRUE(
      glm::all(glm::epsilonEqual(passenger(job, 0)->transform->localPosition(), home, 1e-4f)));
}

}  // namespace
}  // namespace curbside::testing
