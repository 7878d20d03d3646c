// Hazards and finish triggers on the small level: what each does and in
// which order, what a repeated trigger does, and that nothing moves a run
// whose outcome is decided.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/scene/scene_loader.h"
#include "game/level/blast_script.h"
#include "game/level/door_anim.h"
#include "game/level/end.h"
#include "game/level/level_fixture.h"
#include "game/level/on_blast.h"
#include "game/level/planeland.h"
#include "platform/tween.h"

namespace curbside::testing {
namespace {

// Each test brings a body into a trigger volume or calls a component's entry method directly with
// a chosen collider, then reads the run controller's flags, the time scale, the banner positions
// and the stored preferences. Delays are measured on unscaled time, because a strike and a landing
// slow the world down. Where a test needs the flags after the outcome, it sets isPause first,
// which keeps the controller from leaving for the result scene. Every fixture's SetUp builds on
// the one below it: asset folder first, then this prefab, then a freshly loaded level 2. The
// prefab has no gravity, so the blast's force alone decides its velocity.
constexpr const char* kBoom = R"({"object": {"name": "Boom", "components": [
  {"type": "Rigidbody", "mass": 2, "useGravity": false},
  {"type": "BoxCollider", "size": [0.2, 0.2, 0.2], "isTrigger": true}]}})";

// Level 2: parking point 1 is active, its passengers stand at (34, 0, z).
class HazardTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    // The base SetUp creates the prefabs folder, so it has to run before this write, or the stream
    // would fail to open and Arm would have no prefab to load.
    std::ofstream(world.dataDir() / "assets" / "prefabs" / "Boom.json") << kBoom;
    Load(LevelOptions(2));
  }

  GameObject* failedBanner() const { return hood()->gameFailed.get(); }
  std::string failedText() const { return failedBanner()->GetComponentInChildren<Text>()->text; }
  // The scene text parks the banners at x = -2000, and a shown banner slides to x = 0, so the
  // tests compare against these two values.
  float BannerX(GameObject* banner) const {
    return banner->GetComponent<RectTransform>()->anchoredPosition.x;
  }
  float ControlsAlpha() const { return hood()->controls->GetComponent<CanvasGroup>()->alpha; }
  Collider* ColliderOf(GameObject* object) const { return object->GetComponent<BoxCollider>(); }
  Collider* vehicleCollider() const { return ColliderOf(vehicle()); }
  Collider* passengerCollider() const { return ColliderOf(passenger(1, 0)); }

  // A trigger volume at a place, carrying the component under test.
  template <class T>
  T* Trigger(const glm::vec3& at, const glm::vec3& size = glm::vec3(4.0f)) {
    GameObject* zone = world.CreateRoot("Zone");
    zone->transform->SetPosition(at);
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return zone->AddComponent<T>();
  }
  void Arm(BlastHazard* hazard, GameObject* jet, GameObject* emitter) {
    // Takes the type both blast components convert to, so the zone and the crashing plane are set
    // up alike. Without this call a component has no prefab, jet or emitter of the test's.
    hazard->_object = detail::LoadPrefab("Boom");
    hazard->jetPlane = jet;
    hazard->emit_object = emitter;
  }
  // Stores a failure as the run controller does, and keeps the level scene
  // (its result scene cannot load) to see what a late hazard does.
  void StoreOutcome() {
    // The unreadable scene text has to be in place before gameOver is raised: with the fixture's
    // valid "Game Over" scene the controller would be gone after these steps, and hood() with it.
    detail::AssetCatalog::Get().AddSceneText("Game Over", "{ broken");
    hood()->gameOver = true;
    // Gives the controller frames to see the flag and store the outcome. A failed ASSERT below
    // returns from this helper only, not from the test that called it.
    world.Step(2);
    ASSERT_TRUE(hood()->runEnded());
    ASSERT_EQ(PreferenceStore::GetString("GameOver"), "Crash");
  }
};

TEST_F(HazardTest, StrikingAPassengerSlowsTheRunShowsTheBannerAndFailsItThreeSecondsLater) {
  // A non-zero amount, so that the 0 read at the end shows that failing the run cleared it.
  PreferenceStore::SetInt("Earning", 150);
  const glm::vec3 figure = passenger(1, 0)->transform->position();
  // At yaw 90 the 4 m long taxi lies along x, so its nose starts at -3 + 2 = -1 m from the
  // figure's centre, 0.75 m from its box. The drop of 0.5 puts the taxi's box at y 0 to 1, against
  // the figure's 0 to 1.8.
  Place(figure + glm::vec3(-3.0f, -0.5f, 0.0f), 90.0f);
  vehicle()->GetComponent<Rigidbody>()->SetVelocity({4.0f, 0.0f, 0.0f});
  float struckAt = -1.0f;
  // The fall of the time scale marks the frame of the hit; -1 means not yet. At 4 m/s the gap
  // closes in about 0.19 s, and the limit of 120 frames ends the loop if the two never meet.
  for (int frame = 0; frame < 120 && struckAt < 0.0f; ++frame) {
    world.Step();
    if (Time::timeScale() < 1.0f) struckAt = Time::unscaledTime();
  }
  ASSERT_GE(struckAt, 0.0f) << "the taxi never touched the passenger";
  // At this scale three real seconds hold only 0.45 s of game time. A delay counted in scaled time
  // would take 20 real seconds, so the checks below tell the two apart.
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.15f);
  EXPECT_EQ(failedText(), "You Killed Passengers.");
  EXPECT_FLOAT_EQ(ControlsAlpha(), 0.0f);
  EXPECT_FALSE(hood()->controls->GetComponent<CanvasGroup>()->blocksRaycasts);

  world.StepSeconds(1.2f);
  EXPECT_NEAR(BannerX(failedBanner()), 0.0f, 1.0f) << "slid in on real time";
  EXPECT_FALSE(hood()->gameOver);

  // Steps up to 2.95 s after the hit itself, whatever the earlier steps added up to. The next 0.1
  // s then carries the run across the three-second mark.
  world.StepSeconds(struckAt + 2.95f - Time::unscaledTime());
  EXPECT_FALSE(hood()->gameOver) << "not before three seconds of real time";
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.15f);

  world.StepSeconds(0.1f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  world.Step(2);
  EXPECT_EQ(SceneManager::activeSceneName(), "Game Over");
  EXPECT_EQ(PreferenceStore::GetString("GameOver"), "Crash");
  EXPECT_EQ(PreferenceStore::GetInt("Earning"), 0);
}

TEST_F(HazardTest, TheBannerOfAStrikeSlidesOutWhenTheRunFails) {
  VehicleCameraConfig* config = vehicle()->GetComponent<VehicleCameraConfig>();
  // A hand-made collision sets the strike off at a known moment, with no approach to simulate.
  Collision hit;
  hit.collider = passengerCollider();
  hit.gameObject = passenger(1, 0);
  config->OnCollisionEnter(hit);
  world.StepSeconds(2.9f);
  // The run controller would leave at once; hold it to watch the banner go.
  hood()->isPause = true;
  // This ends 2.9 + 1.2 = 4.1 s after the strike. The failure falls at 3 s, which leaves the
  // banner 1.1 s to slide back out.
  world.StepSeconds(1.2f);
  EXPECT_TRUE(hood()->gameOver);
  EXPECT_NEAR(BannerX(failedBanner()), -2000.0f, 1.0f);
}

TEST_F(HazardTest, APassengerInTheEndTriggerFailsTheRunThreeScaledSecondsLater) {
  struct Case {
    float timeScale;
    float failsAfter;  // seconds of real time
  };
  // The delay counts scaled time: at scale 0.5, three scaled seconds last 3 / 0.5 = 6 real ones.
  for (const Case c : {Case{1.0f, 3.0f}, Case{0.5f, 6.0f}}) {
    SCOPED_TRACE(c.timeScale);
    Load(LevelOptions(2));
    // Set before the trigger exists, so the whole delay runs at this scale.
    Time::SetTimeScale(c.timeScale);
    End* end = Trigger<End>(passenger(1, 0)->transform->position());
    world.Step(2);  // the figure stands in the volume: it enters at the first step
    // Read after both steps, so it may lie slightly later than the entry itself; the 0.1 s margins
    // below absorb the difference.
    const float entered = Time::unscaledTime();
    EXPECT_TRUE(end->IsInvoking("gameover"));
    world.StepSeconds(1.1f);
    EXPECT_NEAR(BannerX(failedBanner()), 0.0f, 1.0f);
    EXPECT_EQ(failedText(), "Level Failed") << "the scene's own text";
    // A second entry leaves a second call pending; the first one decides.
    end->OnTriggerEnter(passengerCollider());
    // The second entry comes about 1.1 s after the first, so its own call would be due near 4.1 s
    // at full speed, or 7.1 s at half speed. Looking 0.1 s before and after the first call's time
    // shows that the first one fails the run.
    world.StepSeconds(entered + c.failsAfter - 0.1f - Time::unscaledTime());
    EXPECT_FALSE(hood()->gameOver);
    hood()->isPause = true;  // hold the result to look at the flags
    world.StepSeconds(0.2f);
    EXPECT_TRUE(hood()->gameOver);
    EXPECT_FALSE(end->IsInvoking("gameover")) << "gameover cancels its other calls";
  }
}

// Each component gets the collider it must ignore: the taxi for End, a passenger for the blast
// zone and the landing. The volumes stand far from everything, so the direct calls are the only
// entries.
TEST_F(HazardTest, OnlyTaggedCollidersSetOffAHazard) {
  End* end = Trigger<End>(kNowhere);
  end->OnTriggerEnter(vehicleCollider());
  auto* blast = Trigger<BlastScript>(kNowhere);
  blast->OnTriggerEnter(passengerCollider());
  auto* land = Trigger<Planeland>(kNowhere);
  land->OnTriggerEnter(passengerCollider());
  // Longer than each delay the other tests measure: three seconds for End, two for a blast, about
  // two and a half for a landing.
  world.StepSeconds(4.0f);
  EXPECT_FALSE(end->IsInvoking("gameover"));
  EXPECT_FALSE(hood()->gameOver);
  EXPECT_FALSE(hood()->endPosition);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_NEAR(BannerX(failedBanner()), -2000.0f, 1.0f);
}

// The jet stands at the zone; the emitter faces +x.
class BlastTest : public HazardTest {
 protected:
  void SetUp() override {
    HazardTest::SetUp();
    jet = world.CreateRoot("Jet");
    emitter = world.CreateRoot("Emitter");
    // Well away from the jet, which is left where CreateRoot puts it, so the position check tells
    // an explosion at the emitter from one at the jet.
    emitter->transform->SetPosition({200.0f, 5.0f, 0.0f});
    // Forward is -z at yaw 0, so a yaw of -90 degrees turns it to +x.
    emitter->transform->SetEulerAngles({0.0f, -90.0f, 0.0f});
  }
  // The order of effects, the same for the blast zone and the crash.
  void ExpectBlastTimeline(const std::function<void()>& setOff) {
    // The callback must have caused the blast by the time it returns, since the checks follow at
    // once, and it must stand being called a second time.
    setOff();
    EXPECT_FALSE(jet->activeSelf());
    GameObject* boom = GameObject::Find("Boom");
    ASSERT_NE(boom, nullptr);
    EXPECT_NEAR(glm::distance(boom->transform->position(), emitter->transform->position()), 0.0f,
                1e-4f);
    EXPECT_NEAR(glm::dot(boom->transform->forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);
    world.Step(2);
    // Force 10 on 2 kg for one physics step: 0.1 m/s along the emitter's forward.
    const glm::vec3 velocity = boom->GetComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(velocity.x, 0.1f, 0.01f);
    // Stays zero because the body has no gravity and the emitter's forward has no vertical part.
    EXPECT_NEAR(velocity.y, 0.0f, 1e-4f);

    setOff();  // a wreck does not blow up twice
    int explosions = 0;
    // Find returns one object per call, so renaming the one just counted lets the next pass reach
    // another. With a single explosion the second pass finds nothing and the count stays 1; with
    // two it would reach 2.
    for (int i = 0; i < 2; ++i) {
      if (GameObject* found = GameObject::Find("Boom")) {
        ++explosions;
        found->name = "Counted";
      }
    }
    EXPECT_EQ(explosions, 1);

    world.StepSeconds(1.0f);
    EXPECT_NEAR(BannerX(failedBanner()), 0.0f, 1.0f);
    EXPECT_FALSE(hood()->gameOver);
    hood()->isPause = true;
    // The two early steps plus 1.0 s and 1.0 s come to just over two seconds, so the failure has
    // fired by now, while the check halfway still saw the run going.
    world.StepSeconds(1.0f);
    EXPECT_TRUE(hood()->gameOver) << "two seconds of real time after the blast";
  }
  // Created in SetUp after the level has loaded, so they belong to that scene.
  GameObject* jet = nullptr;
  GameObject* emitter = nullptr;
};

TEST_F(BlastTest, ThePlayerInTheBlastZoneBlowsUpThePlane) {
  auto* zone = Trigger<BlastScript>(kNowhere);
  Arm(zone, jet, emitter);
  // The expected 0.1 m/s in the timeline rests on this default.
  EXPECT_FLOAT_EQ(zone->fors, 10.0f);
  ExpectBlastTimeline([&] { zone->OnTriggerEnter(vehicleCollider()); });
}

TEST_F(BlastTest, APlaneThatMeetsTheTerrainCrashes) {
  GameObject* ground = world.CreateRoot("Terrain");
  ground->tag = "Terr";
  ground->transform->SetPosition({300.0f, -0.5f, 300.0f});
  // The ground's top is at y = -0.5 + 0.5 = 0 and the plane's underside at 3 - 0.5 = 2.5. At 10
  // m/s the fall takes about a quarter of a second, well within the 60 frames allowed.
  ground->AddComponent<BoxCollider>()->SetSize({20.0f, 1.0f, 20.0f});
  GameObject* plane = world.CreateRoot("Plane");
  plane->transform->SetPosition({300.0f, 3.0f, 300.0f});
  auto* body = plane->AddComponent<Rigidbody>();
  // Without gravity the plane hangs still until the callback gives it a velocity.
  body->useGravity = false;
  plane->AddComponent<BoxCollider>()->SetSize({4.0f, 1.0f, 4.0f});
  auto* crash = plane->AddComponent<OnBlast>();
  Arm(crash, jet, emitter);
  ExpectBlastTimeline([&] {
    // An inactive jet means the crash has already happened, so the second call repeats the contact
    // by hand instead of dropping the plane again.
    if (!jet->activeSelf()) {
      Collision again;
      again.collider = ColliderOf(ground);
      crash->OnCollisionEnter(again);
      return;
    }
    body->SetVelocity({0.0f, -10.0f, 0.0f});
    // Stops in the frame of the crash, so the timeline's delays count from there.
    for (int frame = 0; frame < 60 && jet->activeSelf(); ++frame) world.Step();
  });
}

// Adds two signs to read a landing by: the taxi's body turned kinematic, and the first drop-off
// panel shown, which marks the start of the drop-off.
class LandingTest : public HazardTest {
 protected:
  bool Kinematic() const { return vehicle()->GetComponent<Rigidbody>()->isKinematic; }
  bool DropOffShown() const { return hood()->passengerdropPanel1->gameObject->activeSelf(); }
};

TEST_F(LandingTest, LandingWithAPassengerAboardLetsThePassengerOutAndCompletesTheLevel) {
  // Puts a passenger aboard without playing the boarding; the landing clears the flag when the
  // drop-off starts.
  hood()->picDone = true;
  hood()->passengerTime = 150.0f;
  Planeland* landing = Trigger<Planeland>(kOnTheRoad);
  world.Step(2);  // the taxi stands on the road, inside the volume
  const float landed = Time::unscaledTime();
  EXPECT_EQ(landing->temp.get(), vehicle());
  // Steps to a moment counted from the landing, not by a fixed amount, so rounding to whole frames
  // does not add up from one check to the next.
  const auto at = [&](float seconds) {
    world.StepSeconds(landed + seconds - Time::unscaledTime());
  };

  // The checks bracket each stage: held and slowed between 0.95 and 1.1 s, banner in by 1.6 s,
  // drop-off begun by 2.1 s, goal flagged by 2.6 s.
  at(0.95f);
  EXPECT_FALSE(Kinematic());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  at(1.1f);
  EXPECT_TRUE(Kinematic()) << "held where it stands";
  // At a thousandth of full speed a scaled half second would last 500 real ones, so the stages
  // that follow can only arrive on time if they count real time.
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
  at(1.6f);
  EXPECT_NEAR(BannerX(hood()->gameComplete.get()), 0.0f, 1.0f) << "slid in over half a second";
  EXPECT_TRUE(hood()->picDone);
  EXPECT_FALSE(DropOffShown());
  at(2.1f);
  EXPECT_FALSE(hood()->picDone);
  EXPECT_FLOAT_EQ(ControlsAlpha(), 0.0f);
  EXPECT_TRUE(DropOffShown());
  EXPECT_TRUE(hood()->isPause) << "the drop-off holds the run";
  EXPECT_FALSE(hood()->endPosition);
  at(2.6f);
  EXPECT_TRUE(hood()->endPosition);
  EXPECT_EQ(SceneManager::activeSceneName(), "Game Play") << "the drop-off still plays";

  // Back at full speed, the drop-off ends and the result follows.
  world.StepSeconds(20.0f);
  EXPECT_EQ(SceneManager::activeSceneName(), "Game Over");
  EXPECT_EQ(PreferenceStore::GetString("GameOver"), "LevelComplete");
  EXPECT_GE(PreferenceStore::GetInt("Earning"), 100) << "the passenger's fare";
}

// A menu opened after the goal is flagged holds the world as it does at any
// other moment: the landing's return to full speed waits for it to close,
// and only then do the drop-off and the result follow.
TEST_F(LandingTest, TheLandingDoesNotSpeedTheWorldUpBehindAnOpenMenu) {
  struct Menu {
    const char* name;
    std::function<void()> open;
    std::function<void()> close;
  };
  // The callbacks ask for hood() when they run, because each round's Load brings a new controller;
  // a pointer taken while building the table would belong to the scene before.
  const Menu menus[] = {
      {"pause menu", [this] { hood()->pauseFunction(); }, [this] { hood()->ResumeFun(); }},
      {"exit confirmation",
       [this] {
         hood()->isTutorial = true;  // the runs whose Back key asks before leaving
         world.PressKey(KeyCode::Escape);
       },
       [this] { hood()->No(); }},
  };
  for (const Menu& menu : menus) {
    SCOPED_TRACE(menu.name);
    Load(LevelOptions(2));
    hood()->picDone = true;
    Trigger<Planeland>(kOnTheRoad);
    world.Step(2);
    // Past the 2.6 s by which the test above sees the goal flagged.
    world.StepSeconds(2.8f);  // the goal is flagged, the drop-off has begun
    ASSERT_TRUE(hood()->endPosition);
    menu.open();
    ASSERT_TRUE(hood()->menuOpen());
    // Longer than the 20 s in which an unpaused landing reaches its result, so a landing that
    // ignored the menu would show here.
    world.StepSeconds(30.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), HoodScript::kPausedTimeScale);
    EXPECT_EQ(SceneManager::activeSceneName(), "Game Play");
    EXPECT_EQ(PreferenceStore::GetString("GameOver"), "");
    menu.close();
    // A new time scale shows from the next frame on.
    world.Step();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    world.StepSeconds(20.0f);
    EXPECT_EQ(SceneManager::activeSceneName(), "Game Over");
    EXPECT_EQ(PreferenceStore::GetString("GameOver"), "LevelComplete");
    // The preference outlives a Load. Left at "LevelComplete", it would fail the next round's
    // check that nothing is stored while the menu is open.
    PreferenceStore::SetString("GameOver", "");
  }
}

TEST_F(LandingTest, ASecondEntryDoesNotLandAgain) {
  Planeland* landing = Trigger<Planeland>(kNowhere);
  landing->OnTriggerEnter(vehicleCollider());
  world.StepSeconds(2.2f);
  ASSERT_TRUE(DropOffShown());
  // Hidden by hand, so that a second start of the drop-off would show as the panel coming back.
  hood()->passengerdropPanel1->gameObject->SetActive(false);
  landing->OnTriggerEnter(vehicleCollider());
  world.StepSeconds(2.2f);
  EXPECT_FALSE(DropOffShown()) << "the drop-off does not start twice";
}

// Once the run is decided, or its result stored, a hazard or a landing
// changes nothing: not the flags, not the time scale, not the banners.
TEST_F(HazardTest, NothingMovesARunWhoseOutcomeIsDecided) {
  struct Hazard {
    const char* name;
    std::function<void()> setOff;
  };
  // Each callback builds its trigger when called, after the round's Load, so the zone lands in the
  // scene under test.
  const Hazard hazards[] = {
      {"strike",
       [this] {
         Collision hit;
         hit.collider = passengerCollider();
         vehicle()->GetComponent<VehicleCameraConfig>()->OnCollisionEnter(hit);
       }},
      {"end", [this] { Trigger<End>(kNowhere)->OnTriggerEnter(passengerCollider()); }},
      {"blast",
       [this] {
         auto* zone = Trigger<BlastScript>(kNowhere);
         GameObject* jet = world.CreateRoot("Jet");
         // One object serves as both jet and emitter; this test only asks whether a "Boom"
         // appears.
         Arm(zone, jet, jet);
         zone->OnTriggerEnter(vehicleCollider());
       }},
      {"landing", [this] { Trigger<Planeland>(kNowhere)->OnTriggerEnter(vehicleCollider()); }},
  };
  // The two flags are the values expected after the wait, equal to those that enter leaves behind.
  struct State {
    const char* name;
    std::function<void()> enter;
    bool gameOver;
    bool endPosition;
  };
  const State states[] = {
      {"level won, last drop-off playing",
       [this] {
         // With the goal flagged, isPause stands for the drop-off still playing and keeps the
         // controller from moving on during the wait.
         hood()->endPosition = true;
         hood()->isPause = true;
       },
       false, true},
      {"failed, not yet stored",
       [this] {
         hood()->gameOver = true;
         hood()->isPause = true;
       },
       true, false},
      {"result stored",
       [this] {
         StoreOutcome();
         hood()->gameOver = false;  // read the flags as the hazards leave them
       },
       false, false},
  };
  for (const State& state : states) {
    for (const Hazard& hazard : hazards) {
      SCOPED_TRACE(std::string(state.name) + " / " + hazard.name);
      // Each of the twelve pairs gets a fresh level, so no flag, zone or pending call carries over
      // from the pair before.
      Load(LevelOptions(2));
      state.enter();
      hazard.setOff();
      EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
      // Without a controller the flag and banner checks below would have nothing to read.
      if (!hood()) continue;  // the result scene took over
      // Outlasts the longest delay, the three seconds of a strike or of End, so a late effect
      // would have shown by now.
      world.StepSeconds(4.0f);
      if (!hood()) continue;
      EXPECT_EQ(hood()->gameOver, state.gameOver);
      EXPECT_EQ(hood()->endPosition, state.endPosition);
      EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
      EXPECT_NEAR(BannerX(failedBanner()), -2000.0f, 1.0f);
      EXPECT_EQ(GameObject::Find("Boom"), nullptr);
    }
  }
}

TEST_F(HazardTest, TheDoorsOpenForThePlayerOnlyAndStayOpen) {
  // Builds a door whose one animation turns it by `swing` degrees in 1.5 s without looping. The
  // animator starts disabled, so the door stays at yaw 0 until something enables it.
  const auto wing = [&](const char* name, float swing) {
    GameObject* door = world.CreateRoot(name);
    auto* animator = door->AddComponent<Animator>();
    animator->states = {
        {.name = "Open", .length = 1.5f, .loop = false, .rotation = glm::vec3(0.0f, swing, 0.0f)}};
    animator->SetEnabled(false);
    return door;
  };
  GameObject* left = wing("Left", 100.0f);
  GameObject* right = wing("Right", -100.0f);
  DoorAnim* doors = Trigger<DoorAnim>(kNowhere);
  doors->D1 = left;
  doors->D2 = right;
  // Reads the yaw from the direction the door faces, in the range -180 to 180. At yaw 100 the
  // facing is about (-0.98, 0, 0.17), and atan2(0.98, -0.17) gives 100 back.
  const auto yaw = [](GameObject* door) {
    const glm::vec3 facing = door->transform->localRotation() * glm::vec3(0.0f, 0.0f, -1.0f);
    return glm::degrees(std::atan2(-facing.x, -facing.z));
  };

  doors->OnTriggerEnter(passengerCollider());
  world.StepSeconds(2.0f);
  EXPECT_FALSE(left->GetComponent<Animator>()->enabled());
  EXPECT_NEAR(yaw(left), 0.0f, 1e-3f);

  doors->OnTriggerEnter(vehicleCollider());
  world.StepSeconds(0.75f);
  EXPECT_NEAR(yaw(left), 50.0f, 2.0f) << "half way after half the swing";
  // Now 1.75 s into a 1.5 s swing, so both doors must rest at their end angles.
  world.StepSeconds(1.0f);
  EXPECT_NEAR(yaw(left), 100.0f, 1e-2f);
  EXPECT_NEAR(yaw(right), -100.0f, 1e-2f);
  doors->OnTriggerEnter(vehicleCollider());
  world.StepSeconds(2.0f);
  EXPECT_NEAR(yaw(left), 100.0f, 1e-2f) << "nothing closes them";
}

}  // namespace
}  // namespace curbside::testing
