// The rewind of the player's taxi, the fall into the water and the rescue
// offer, on the small level scene with a chase camera, the water, the
// "save me" panel, the rewind button and the dashboard added.
#include <cmath>
#include <limits>

#include "engine/system/application_config.h"
#include "engine/ui/toast.h"
#include "game/level/rescue_offer.h"
#include "game/level/rewind_dashboard.h"
#include "game/level/time_body.h"
#include "level_fixture.h"
#include "platform/vehicle.h"

namespace curbside::testing {
namespace {

// The water lies under (0, -5, 200), well away from the road at z = 100.
const glm::vec3 kOverTheWater{0.0f, -4.0f, 200.0f};

// Spliced over the closing "]}" of the level scene, hence the leading comma and the same "]}" at
// the end. SaveMe starts inactive, so no offer runs before a fall, and its gauge starts at 0.3 so
// that a refill to 1 can be told from the initial value. The water box spans y = -7 to -3, which
// puts kOverTheWater inside it.
const char* kRewindObjects = R"(,
  {"name": "Rewind", "components": [{"type": "TimeBody"}]},
  {"name": "Ads", "components": [{"type": "AdsLoader"}]},
  {"name": "RescueCanvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "SaveMe", "active": false, "rect": {},
     "components": [{"type": "Image"}, {"type": "RescueOffer", "offerTime": 4}],
     "children": [{"name": "Gauge", "rect": {}, "components": [{"type": "Image", "fillAmount": 0.3}]}]},
    {"name": "RewindButton", "rect": {}, "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Dashboard", "rect": {},
     "components": [{"type": "VehicleDashboard"}, {"type": "RewindDashboard"}]}]},
  {"name": "Water", "position": [0, -5, 200], "components": [
    {"type": "BoxCollider", "size": [20, 4, 20], "isTrigger": true}, {"type": "WaterHazard"}]},
  {"name": "ChaseRig", "components": [{"type": "VehicleCamera"}],
   "children": [{"name": "Eye", "components": [{"type": "Camera"}]}]}]})";

class RewindTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    SetOnline(true);
    // The toast layer outlives a single test; clearing it here and in TearDown keeps one test's
    // message out of the next.
    detail::ToastLayer::Get().Clear();
    PreferenceStore::SetInt("Level", 1);
    PreferenceStore::SetInt("On", 1);
    std::string scene = LevelSceneText(LevelOptions(1));
    scene.replace(scene.rfind("]}"), 2, kRewindObjects);
    world.LoadSceneText("Game Play", scene);
    world.Step();
    hood()->savemeImage = GameObject::Find("RescueCanvas/SaveMe");
    hood()->water = GameObject::Find("Water");
    hood()->rewindButton = GameObject::Find("RescueCanvas/RewindButton")->GetComponent<Button>();
    hood()->mainCamera = GameObject::Find("ChaseRig/Eye")->GetComponent<Camera>();
  }
  void TearDown() override { detail::ToastLayer::Get().Clear(); }

  // On a phone, where the rescue video can show.
  static void SetOnline(bool online) {
    detail::ApplicationConfig config;
    config.simulatedPlatform = RuntimePlatform::Android;
    config.forcedReachability = online;
    detail::ConfigureApplication(config);
  }

  TimeBody& rewind() const { return *TimeBody::instance; }
  Rigidbody& body() const { return *vehicle()->GetComponent<Rigidbody>(); }
  GameObject& saveMe() const { return *hood()->savemeImage; }
  float gaugeFill() const { return RescueGauge(&saveMe())->fillAmount; }
  Collider& waterCollider() const { return *hood()->water->GetComponent<Collider>(); }
  VehicleCamera& chaseCamera() const {
    return *GameObject::Find("ChaseRig")->GetComponent<VehicleCamera>();
  }
  CanvasGroup& controls() const { return *hood()->controls->GetComponent<CanvasGroup>(); }
  glm::vec3 where() const { return vehicle()->transform->position(); }

  // Glides north at 5 m/s (the test taxi has no gravity), 0.1 m a step.
  void Drive(float seconds) {
    body().SetVelocity({0.0f, 0.0f, -5.0f});
    world.StepSeconds(seconds);
  }

  // Holds the key for `frames` frames after the one it goes down in; the
  // rewind runs from the next physics step until the frame it comes up in.
  // Returns the recording as it stood when the rewind began.
  std::deque<PointInTime> HoldRewindKey(int frames) {
    world.runtime().QueueKey(TimeBody::kRewindKey, true);
    world.Step();
    // A copy, because the rewind takes samples off the live recording while the tests compare
    // against what was there.
    std::deque<PointInTime> atStart = rewind().pointsInTime;
    world.Step(frames - 1);
    world.runtime().QueueKey(TimeBody::kRewindKey, false);
    world.Step();
    return atStart;
  }

  // The newest sample is where the taxi stood before the last step moved it.
  void ExpectNewestIsOneStepBack() const {
    const glm::vec3 newest = rewind().pointsInTime.front().position;
    EXPECT_NEAR(glm::distance(newest, where() + glm::vec3(0.0f, 0.0f, 0.1f)), 0.0f, 1e-4f);
  }

  void FallIn() {
    Place(kOverTheWater);
    body().SetVelocity({0.0f, -1.0f, 0.0f});
    world.Step(3);
  }
};

TEST(RecordedSteps, RoundsTheRecordTimeOverTheStepHalvesToEven) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // The steps of 0.5 give exact halves: 0.5, 1.5, 2.5 and 3.5 go to 0, 2, 2 and 4, where rounding
  // halves up would give 1, 2, 3 and 4. A negative or NaN time counts as 0 steps. Infinity and
  // 1e30 are held at kMaxRecordedSteps, since a float that large has no valid conversion to int.
  const struct {
    float recordTime, step;
    int steps;
  } cases[] = {{5.0f, 0.02f, 250},
               {0.01f, 0.02f, 0},
               {0.25f, 0.5f, 0},
               {0.75f, 0.5f, 2},
               {1.25f, 0.5f, 2},
               {1.75f, 0.5f, 4},
               {-1.0f, 0.02f, 0},
               {std::nanf(""), 0.02f, 0},
               {kInf, 0.02f, kMaxRecordedSteps},
               {1e30f, 0.02f, kMaxRecordedSteps}};
  for (const auto& c : cases) {
    EXPECT_EQ(RecordedSteps(c.recordTime, c.step), c.steps) << c.recordTime << " / " << c.step;
  }
}

TEST_F(RewindTest, TenSecondsOfDrivingKeepTheNewest251SamplesNewestFirst) {
  Drive(10.0f);
  // Ten seconds offer 500 samples at 0.02 s each; 250 steps of record time plus one sample are
  // kept and the oldest are dropped.
  ASSERT_EQ(rewind().pointsInTime.size(), 251u);
  ExpectNewestIsOneStepBack();
  for (std::size_t i = 1; i < rewind().pointsInTime.size(); ++i) {
    // Older samples lie farther south, at higher z, so a rise of 0.1 from each index to the next
    // proves both the order and that no step was skipped.
    ASSERT_NEAR(rewind().pointsInTime[i].position.z - rewind().pointsInTime[i - 1].position.z, 0.1f,
                1e-3f)
        << "sample " << i;
  }
}

TEST_F(RewindTest, ARecordTimeBelowHalfAStepKeepsOneSample) {
  // 0.01 / 0.02 is about half a step and rounds to 0, and one sample is kept beyond the count, so
  // the newest position is still there.
  rewind().recordTime = 0.01f;
  Drive(1.0f);
  ASSERT_EQ(rewind().pointsInTime.size(), 1u);
  ExpectNewestIsOneStepBack();
}

TEST_F(RewindTest, HoldingZForASecondGoesBackFiftySamplesAndReleasingGivesPhysicsBack) {
  Drive(10.0f);
  // 60 frames are one second, or 50 physics steps of 0.02 s, and each step uses up one sample: 251
  // - 50 = 201. The taxi stands on the last one used, index 49, and index 50 is the new front.
  const std::deque<PointInTime> before = HoldRewindKey(60);
  ASSERT_EQ(before.size(), 251u);
  EXPECT_FALSE(rewind().isRewinding);
  EXPECT_FALSE(body().isKinematic);
  ASSERT_EQ(rewind().pointsInTime.size(), 201u);
  EXPECT_NEAR(glm::distance(where(), before[49].position), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(rewind().pointsInTime.front().position, before[50].position), 0.0f,
              1e-4f);
  // Recording goes on in front of what is left.
  Drive(0.2f);
  EXPECT_EQ(rewind().pointsInTime.size(), 211u);
  EXPECT_NEAR(glm::distance(rewind().pointsInTime[10].position, before[50].position), 0.0f, 1e-4f);
}

TEST_F(RewindTest, AUsedUpRecordingShowsTheControlsEmptiesTheGaugeAndEndsTheRewind) {
  Drive(10.0f);
  const glm::vec3 oldest = rewind().pointsInTime.back().position;
  // Hidden by hand, so that the end of the rewind has something to bring back.
  controls().alpha = 0.0f;
  controls().blocksRaycasts = false;
  rewind().StartRewindGP();
  EXPECT_TRUE(body().isKinematic);
  world.StepSeconds(5.0f);
  EXPECT_TRUE(rewind().isRewinding) << "251 samples take 5.02 s";
  EXPECT_EQ(controls().alpha, 0.0f);
  world.StepSeconds(0.1f);
  EXPECT_FALSE(rewind().isRewinding);
  EXPECT_FALSE(body().isKinematic);
  EXPECT_EQ(controls().alpha, 1.0f);
  EXPECT_TRUE(controls().blocksRaycasts);
  EXPECT_EQ(gaugeFill(), 0.0f);
  EXPECT_NEAR(glm::distance(where(), oldest), 0.0f, 1e-4f);
  EXPECT_FALSE(rewind().waterSequenceRunning()) << "the rewind button has no water sequence";
}

TEST_F(RewindTest, ARewindOfAnEmptyRecordingEndsAtTheFirstStep) {
  rewind().pointsInTime.clear();
  const glm::vec3 start = where();
  rewind().StartRewindGP();
  // A frame is 1/60 s and a physics step 0.02 s, so a single frame might hold no physics step.
  world.Step(2);  // at least one physics step
  EXPECT_FALSE(rewind().isRewinding);
  EXPECT_FALSE(body().isKinematic);
  EXPECT_NEAR(glm::distance(where(), start), 0.0f, 1e-4f);
}

TEST_F(RewindTest, TheWaterSequenceBringsTheCameraBackAfter5sAndTheWaterAfter12sOnce) {
  // Camera and water are turned off by hand, as a fall would do, to see when the sequence turns
  // each back on.
  chaseCamera().SetEnabled(false);
  waterCollider().SetEnabled(false);
  rewind().StartRewind();
  EXPECT_TRUE(rewind().isRewinding);
  EXPECT_TRUE(body().isKinematic);
  world.StepSeconds(2.0f);
  // A second start, by key or button, neither restarts nor doubles the sequence.
  rewind().StartRewind();
  rewind().StopRewind();
  rewind().StartRewind();
  // Now 4.9 s after the first start but 2.9 s after the later ones; a restarted sequence would
  // bring the camera back at 7 s instead of 5.
  world.StepSeconds(2.9f);
  EXPECT_FALSE(chaseCamera().enabled());
  world.StepSeconds(0.2f);
  EXPECT_TRUE(chaseCamera().enabled());
  // Turned off once more to expose a second sequence: one begun at 2 s would enable the camera
  // again at 7 s, and the last check would see it.
  chaseCamera().SetEnabled(false);
  world.StepSeconds(6.8f);
  EXPECT_FALSE(waterCollider().enabled());
  world.StepSeconds(0.2f);
  EXPECT_TRUE(waterCollider().enabled());
  EXPECT_FALSE(rewind().waterSequenceRunning());
  world.StepSeconds(10.0f);
  EXPECT_FALSE(chaseCamera().enabled()) << "the sequence ran a second time";
}

TEST_F(RewindTest, FallingIntoTheWaterOpensTheOfferWithItsRecordingOfTheRoadKept) {
  Drive(3.0f);
  FallIn();
  const std::size_t kept = rewind().pointsInTime.size();
  const glm::vec3 newest = rewind().pointsInTime.front().position;
  EXPECT_TRUE(saveMe().activeSelf());
  // The offer may already have run for the three frames of the fall: 0.05 s of its 4 s is 0.0125
  // of the gauge, inside the tolerance.
  EXPECT_NEAR(gaugeFill(), 1.0f, 0.02f);
  EXPECT_FALSE(waterCollider().enabled());
  EXPECT_FALSE(chaseCamera().enabled());
  EXPECT_EQ(controls().alpha, 0.0f);
  EXPECT_FALSE(controls().blocksRaycasts);
  world.StepSeconds(1.0f);
  EXPECT_EQ(rewind().pointsInTime.size(), kept) << "nothing is recorded under water";
  EXPECT_EQ(rewind().pointsInTime.front().position, newest);
  // The key does nothing while the offer stands.
  HoldRewindKey(10);
  EXPECT_FALSE(rewind().isRewinding);
}

TEST_F(RewindTest, OnlyThePlayersVehicleSetsTheWaterOff) {
  GameObject* crate = world.CreateRoot("Crate");
  crate->transform->SetPosition(kOverTheWater);
  // Without gravity the crate stays inside the water's box, so it is ignored for what it is and
  // not for missing the water.
  crate->AddComponent<Rigidbody>()->useGravity = false;
  crate->AddComponent<BoxCollider>();
  world.Step(3);
  EXPECT_FALSE(saveMe().activeSelf());
  EXPECT_TRUE(waterCollider().enabled());
  EXPECT_TRUE(rewind().enabled());
}

TEST_F(RewindTest, TheOfferDrainsItsGaugeAndFailsTheRunWhenItRunsOut) {
  FallIn();
  world.StepSeconds(2.0f);
  // Two of the four seconds of offerTime are gone. The next checks stand at 3.8 s and 4.3 s,
  // either side of the end.
  EXPECT_NEAR(gaugeFill(), 0.5f, 0.03f);
  world.StepSeconds(1.8f);
  EXPECT_TRUE(saveMe().activeSelf());
  EXPECT_FALSE(hood()->gameOver);
  world.StepSeconds(0.5f);
  EXPECT_EQ(PreferenceStore::GetString("GameOver"), "Crash");
  EXPECT_EQ(PreferenceStore::GetInt("Earning"), 0);
}

TEST_F(RewindTest, OnlineTheVideoRequestTakesTheTaxiBackOutOfTheWater) {
  Drive(2.0f);
  const glm::vec3 oldest = rewind().pointsInTime.back().position;
  FallIn();
  hood()->StartRewind();
  EXPECT_EQ(PreferenceStore::GetInt("FreeCash"), 1);
  EXPECT_FALSE(saveMe().activeSelf());
  EXPECT_TRUE(rewind().isRewinding);
  // Two seconds of driving left about 100 samples and the fall adds a few more, so going back
  // through them takes just over 2 s.
  world.StepSeconds(2.2f);
  EXPECT_FALSE(rewind().isRewinding);
  EXPECT_NEAR(glm::distance(where(), oldest), 0.0f, 1e-4f);
  EXPECT_EQ(controls().alpha, 1.0f);
  // 12.2 s after the rewind began, past the 12 s at which the sequence restores the water.
  world.StepSeconds(10.0f);
  EXPECT_TRUE(waterCollider().enabled());
  EXPECT_TRUE(chaseCamera().enabled());
  EXPECT_GT(rewind().pointsInTime.size(), 200u) << "recording again";
}

TEST_F(RewindTest, OfflineTheVideoButtonOnlyShowsTheToastAndTheOfferStands) {
  SetOnline(false);
  FallIn();
  hood()->StartRewind();
  EXPECT_EQ(detail::ToastLayer::Get().message(), "No Internet Available");
  EXPECT_EQ(PreferenceStore::GetInt("FreeCash"), 0);
  EXPECT_TRUE(saveMe().activeSelf());
  EXPECT_FALSE(rewind().isRewinding);
  world.StepSeconds(1.0f);
  // The gauge keeps draining, so the refused request neither closes the offer nor stops its clock.
  EXPECT_LT(gaugeFill(), 1.0f);
  EXPECT_FALSE(waterCollider().enabled());
}

TEST_F(RewindTest, TheDashboardLocksTheRewindButtonWhileThePackageRecords) {
  auto& dashboard = *GameObject::Find("RescueCanvas/Dashboard")->GetComponent<RewindDashboard>();
  auto* controller = vehicle()->AddComponent<VehicleController>();
  // The rows run in order on one dashboard, each from the state the last one left. Record comes
  // twice, so that both Neutral and Replay are seen to free a locked button.
  const struct {
    void (RewindDashboard::*press)();
    bool usable;
    RecorderState state;
  } presses[] = {{&RewindDashboard::Record, false, RecorderState::Recording},
                 {&RewindDashboard::Neutral, true, RecorderState::Idle},
                 {&RewindDashboard::Record, false, RecorderState::Recording},
                 {&RewindDashboard::Replay, true, RecorderState::Replaying}};
  for (const auto& press : presses) {
    if (press.press == &RewindDashboard::Replay) world.StepSeconds(0.5f);  // something to replay
    (dashboard.*press.press)();
    // Recording alone locks the button; idle and replaying leave it usable.
    EXPECT_EQ(hood()->rewindButton->interactable, press.usable);
    EXPECT_EQ(controller->recorderState(), press.state);
  }
}

}  // namespace
}  // namespace curbside::testing
