// Traffic cars and walkers as bodies on the small level: the taxi shoves
// a car off its lane and it comes back; and no car on its lane, car shoved
// about or walker sets off a marker, a trigger or a hazard, which the taxi
// (or a passenger, for the end trigger) does.
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "game/level/door_anim.h"
#include "game/level/end.h"
#include "game/level/level_fixture.h"
#include "game/level/planeland.h"
#include "game/level/water_hazard.h"
#include "game/traffic/pedestrian_build.h"
#include "game/traffic/traffic_car_body.h"
#include "game/traffic/traffic_car_build.h"

namespace curbside::testing {
namespace {

// Counts what enters the trigger it sits on, to show that a mover reached it.
class TrafficEntryProbe : public Component {
  CURBSIDE_COMPONENT(TrafficEntryProbe)
 public:
  int entries = 0;
  void OnTriggerEnter(Collider*) override { ++entries; }
};

}  // namespace

CURBSIDE_REGISTER_COMPONENT(TrafficEntryProbe)

namespace {

constexpr int kPickUp = 0;
const glm::vec3 kNorth{0.0f, 0.0f, -1.0f};

class TrafficBodyTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Load(LevelOptions(1));
  }
  GameObject* Car() { return BuildTrafficCar(nullptr, 0, 0); }
  TrafficCarBody* BodyOf(GameObject* car) { return car->GetComponent<TrafficCarBody>(); }
  // Steps frame by frame with the car kept to its lane point, as the
  // director keeps it.
  void Drive(GameObject* car, glm::vec3 lane, float seconds) {
    for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
      BodyOf(car)->Follow(lane, kNorth, 1.0f / 60.0f);
      world.Step();
    }
  }
  bool PickUpStarted() const { return hood()->passengerpicPanel1->gameObject->activeSelf(); }
};

TEST_F(TrafficBodyTest, ACarTheTaxiRunsIntoIsShovedAndThenLedBackToItsLane) {
  GameObject* car = Car();
  const glm::vec3 lane = kOnTheRoad + glm::vec3(10.0f, -0.3f, 0.0f);
  Drive(car, lane, 0.5f);
  ASSERT_NEAR(glm::distance(car->transform->position(), lane), 0.0f, 1e-3f);
  Place(lane + glm::vec3(6.0f, 0.3f, 0.0f));
  vehicle()->GetComponent<Rigidbody>()->SetVelocity({-8.0f, 0.0f, 0.0f});
  Drive(car, lane, 1.0f);
  EXPECT_TRUE(BodyOf(car)->offLane());
  EXPECT_FALSE(car->GetComponent<Rigidbody>()->isKinematic) << "shoved as a body";
  EXPECT_GT(glm::distance(car->transform->position(), lane), 0.3f) << "pushed off its lane";

  Place(kNowhere);
  Drive(car, lane, TrafficCarBody::kShovedSeconds + TrafficCarBody::kReturnSeconds);
  EXPECT_FALSE(BodyOf(car)->offLane());
  EXPECT_TRUE(car->GetComponent<Rigidbody>()->isKinematic);
  EXPECT_NEAR(glm::distance(car->transform->position(), lane), 0.0f, 0.01f);
  EXPECT_NEAR(glm::dot(car->transform->forward(), kNorth), 1.0f, 1e-3f) << "facing its lane";
}

// The taxi runs into a walker as the passenger-strike test runs it into a
// passenger: it stops against the figure, which stands, and nothing of a
// strike follows.
TEST_F(TrafficBodyTest, TheTaxiStopsAgainstAWalkerAndStrikesNoPassenger) {
  GameObject* walker = BuildPedestrian(nullptr, 0, 0);
  const glm::vec3 at = kOnTheRoad + glm::vec3(20.0f, -0.3f, 0.0f);
  walker->transform->SetPosition(at);
  Place(at + glm::vec3(-3.0f, 0.0f, 0.0f), 90.0f);
  vehicle()->GetComponent<Rigidbody>()->SetVelocity({4.0f, 0.0f, 0.0f});
  world.StepSeconds(1.5f);
  EXPECT_LT(vehicle()->transform->position().x, at.x - 1.0f) << "driven through the walker";
  EXPECT_LT(vehicle()->GetComponent<Rigidbody>()->velocity().x, 1.0f);
  EXPECT_NEAR(glm::distance(walker->transform->position(), at), 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "no strike's slow motion";
  EXPECT_NEAR(hood()->gameFailed->GetComponent<RectTransform>()->anchoredPosition.x, -2000.0f,
              1.0f);
}

TEST_F(TrafficBodyTest, ACarStandingOnTheMarkerFillsNoGaugeWhereTheTaxiWould) {
  for (const bool taxi : {false, true}) {
    SCOPED_TRACE(taxi ? "the taxi" : "a traffic car");
    Load(LevelOptions(1));
    GameObject* marker = spot(0, kPickUp);
    if (taxi) {
      PlaceOn(marker);
    } else {
      Place(kNowhere);
      Car()->transform->SetPositionAndRotation(marker->transform->position(),
                                               marker->transform->rotation());
    }
    world.Step(60);
    EXPECT_EQ(PickUpStarted(), taxi);
    if (!taxi) {
      EXPECT_FLOAT_EQ(gauge()->fillAmount, 0.0f);
    }
  }
}

// Each trigger at a spot of its own, what shows that it went off, and the
// tag that sets it off.
struct Hazard {
  const char* name;
  std::function<std::function<bool()>(GameObject* zone)> arm;
  const char* tag;
};

TEST_F(TrafficBodyTest, NoCarOrWalkerSetsOffATriggerThatTheTaggedBodyDoes) {
  const Hazard hazards[] = {
      {"water",
       [](GameObject* zone) {
         zone->AddComponent<WaterHazard>();
         return [zone] { return !zone->GetComponent<BoxCollider>()->enabled(); };
       },
       "Player"},
      {"landing",
       [](GameObject* zone) {
         auto* landing = zone->AddComponent<Planeland>();
         return [landing] { return landing->temp.get() != nullptr; };
       },
       "Player"},
      {"doors",
       [this](GameObject* zone) {
         GameObject* wing = world.CreateRoot("Wing");
         auto* animator = wing->AddComponent<Animator>();
         animator->SetEnabled(false);
         auto* doors = zone->AddComponent<DoorAnim>();
         doors->D1 = wing;
         doors->D2 = wing;
         return [animator] { return animator->enabled(); };
       },
       "Player"},
      {"end",
       [](GameObject* zone) {
         auto* end = zone->AddComponent<End>();
         return [end] { return end->IsInvoking("gameover"); };
       },
       "Passengers"},
  };
  enum class Mover { CarOnLane, ShovedCar, Pedestrian, Tagged };
  for (const Hazard& hazard : hazards) {
    for (const Mover mover :
         {Mover::CarOnLane, Mover::ShovedCar, Mover::Pedestrian, Mover::Tagged}) {
      SCOPED_TRACE(std::string(hazard.name) + " " + std::to_string(static_cast<int>(mover)));
      Load(LevelOptions(1));
      Place(kNowhere);
      const glm::vec3 at = kOnTheRoad + glm::vec3(40.0f, -0.3f, 0.0f);
      GameObject* zone = world.CreateRoot("Zone");
      zone->transform->SetPosition(at + glm::vec3(0.0f, 1.0f, 0.0f));
      auto* box = zone->AddComponent<BoxCollider>();
      box->SetSize(glm::vec3(6.0f));
      box->SetIsTrigger(true);
      auto* probe = zone->AddComponent<TrafficEntryProbe>();
      const std::function<bool()> wentOff = hazard.arm(zone);
      GameObject* car = mover == Mover::Pedestrian ? BuildPedestrian(nullptr, 0, 0) : Car();
      if (mover == Mover::Tagged) car->tag = hazard.tag;
      const glm::vec3 start = at + glm::vec3(0.0f, 0.0f, 12.0f);
      car->transform->SetPosition(start);
      world.Step();
      if (mover == Mover::CarOnLane || mover == Mover::Pedestrian) {
        for (int frame = 1; frame <= 90; ++frame) {
          const glm::vec3 step = glm::mix(start, at, frame / 90.0f);
          if (mover == Mover::Pedestrian) {
            car->GetComponent<Rigidbody>()->MovePosition(step);
          } else {
            BodyOf(car)->Follow(step, kNorth, 1.0f / 60.0f);
          }
          world.Step();
        }
      } else {
        auto* body = car->GetComponent<Rigidbody>();
        body->isKinematic = false;
        world.Step();
        body->SetVelocity(kNorth * 8.0f);
        world.StepSeconds(1.5f);
      }
      EXPECT_GT(probe->entries, 0) << "the mover never got there";
      EXPECT_EQ(wentOff(), mover == Mover::Tagged);
      EXPECT_FALSE(hood()->gameOver);
      EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    }
  }
}

}  // namespace
}  // namespace curbside::testing
