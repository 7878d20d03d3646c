// The level scene as the game loads it: for a stored level and vehicle the
// taxi stands at the level's spawn point, one parking point waits with its
// pick-up marker, and the run clock starts from the level's table. Each of
// the six taxis then stands on four wheels, drives, and its sensor sees the
// ground and the markers below it.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/scene/scene_loads.h"
#include "game/level/game_manager.h"
#include "game/level/hood_script.h"
#include "game/level/ray_cast_controller_script.h"
#include "game/level/vehicle_camera_config.h"
#include "game/presentation/horizontal_rotation.h"
#include "platform/spline.h"
#include "platform/vehicle.h"
#include "support/test_world.h"
#include "tools/citygen/vehicles.h"
#include "tools/levelgen/level_plan.h"

namespace curbside {
namespace {

// Planned on the first call and shared by the tests in this process. Index k holds level k + 1.
const std::vector<levelgen::LevelPlan>& Levels() {
  static const std::vector<levelgen::LevelPlan> levels =
      levelgen::PlanLevels(citygen::GenerateCity());
  return levels;
}

class GamePlayScene : public ::testing::Test {
 protected:
  // The preferences are stored before the load because the scene picks its level and taxi from
  // them. One step then runs, so checks see the scene after its first frame. A test may call this
  // repeatedly.
  void Load(int level, int vehicle) {
    PreferenceStore::SetInt("Level", level);
    PreferenceStore::SetInt("On", 1);
    PreferenceStore::SetInt("Vehicle", vehicle);
    detail::LoadSceneNow("Game Play");
    world_.Step();
  }
  // Looked up at each call, so it gives the taxi of the latest Load; a pointer kept across loads
  // would not.
  GameObject* Taxi() const { return GameManager::instance->Vehicle.get(); }
  // Brings a world point into the taxi's own frame. The 1 in the fourth place makes it a point, so
  // the taxi's position is taken off as well as its rotation.
  glm::vec3 Local(glm::vec3 world) const {
    return glm::vec3(glm::inverse(Taxi()->transform->localToWorldMatrix()) * glm::vec4(world, 1));
  }
  testing::TestWorld world_;
};

// Judges each point by its own switch, not its parents'. The raw pointers are for use until the
// next Load.
std::vector<GameObject*> ActivePoints() {
  std::vector<GameObject*> active;
  for (const Ref<GameObject>& point : GameManager::instance->parkingPoints) {
    if (point->activeSelf()) active.push_back(point.get());
  }
  return active;
}

TEST_F(GamePlayScene, LevelStartsAtItsSpawnPointWithOneJobAndItsClock) {
  // Levels 1 and 3 are among the first five, whose parking point is fixed by the level; level 7
  // stands for the later ones.
  for (int level : {1, 3, 7}) {
    for (int vehicle = 0; vehicle < citygen::kVehicles; ++vehicle) {
      const std::string what =
          "level " + std::to_string(level) + ", vehicle " + std::to_string(vehicle);
      Load(level, vehicle);
      ASSERT_NE(Taxi(), nullptr) << what;
      EXPECT_EQ(Taxi()->name, "Taxi" + std::to_string(vehicle)) << what;
      EXPECT_EQ(VehicleCameraConfig::instance->gameObject, Taxi()) << what;
      // Levels count from 1 and children from 0: level 3 starts at child 2.
      const Transform* spawn = GameObject::Find("City/SpawnPoints")->transform->GetChild(level - 1);
      EXPECT_LT(glm::distance(Taxi()->transform->position(), spawn->position()), 0.2f) << what;
      // A dot product above 0.999 keeps the heading within about 2.6 degrees of the spawn point's.
      EXPECT_GT(glm::dot(Taxi()->transform->forward(), spawn->forward()), 0.999f) << what;

      const std::vector<GameObject*> active = ActivePoints();
      ASSERT_EQ(active.size(), 1u) << what;
      EXPECT_EQ(active[0], GameManager::instance->activeParkingPoint()) << what;
      if (level <= 5) {
        EXPECT_EQ(GameManager::instance->tempNum, level - 1) << what;
      }
      // Child 0 is the pick-up and child 1 the drop-off, which stays hidden until the passengers
      // have boarded.
      EXPECT_TRUE(active[0]->transform->GetChild(0)->gameObject->activeSelf()) << what;
      EXPECT_FALSE(active[0]->transform->GetChild(1)->gameObject->activeSelf()) << what;

      const HoodScript& hood = *HoodScript::instance;
      // Asserted first, because the lines below index both tables by level.
      ASSERT_EQ(hood.missionTimes.size(), Levels().size());
      EXPECT_EQ(hood.missionTimes[static_cast<std::size_t>(level - 1)],
                Levels()[static_cast<std::size_t>(level - 1)].missionTime);
      // The clock has already run for the step inside Load, so it is compared with a tolerance
      // instead of exactly.
      EXPECT_NEAR(hood.mytime, hood.missionTimes[static_cast<std::size_t>(level - 1)], 0.05f)
          << what;
      EXPECT_TRUE(hood.isTutorial) << what;
      EXPECT_TRUE(hood.controls->activeInHierarchy()) << what;
    }
  }
}

// Targets a level can reach: one delivery for the first five levels, and
// for the others no more deliveries at the lowest fare than planned.
TEST_F(GamePlayScene, TargetsAndClocksFitTheDeliveries) {
  // The table holds the targets of all levels, so loading any one level is enough to check them.
  Load(1, 0);
  const auto& targets = GameManager::instance->missionAchivement;
  ASSERT_EQ(targets.size(), Levels().size());
  for (std::size_t k = 0; k < targets.size(); ++k) {
    const levelgen::LevelPlan& plan = Levels()[k];
    EXPECT_LE(targets[k], levelgen::kFare * plan.deliveries) << "level " << k + 1;
    if (k < 5) {
      EXPECT_EQ(plan.deliveries, 1) << "level " << k + 1;
    } else {
      EXPECT_GE(plan.deliveries, 2);
      EXPECT_LE(plan.deliveries, 8);
    }
    // A careful driver needs the planned drive plus the stops; the clock
    // leaves a margin on top.
    const double needed =
        plan.plannedDrive / levelgen::kCarefulSpeed + levelgen::kJobSeconds * plan.deliveries;
    // A need of 80 s, for example, calls for a clock of at least 100 s.
    EXPECT_GE(plan.missionTime, needed * 1.25) << "level " << k + 1;
  }
}

// GamePlayScene already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class TaxiDrive : public GamePlayScene, public ::testing::WithParamInterface<int> {
 protected:
  VehicleController& Controller() const { return *Taxi()->GetComponent<VehicleController>(); }
  // What the sensor's own downward ray finds.
  std::string BelowSensor() const {
    RaycastHit hit;
    const Transform* sensor = RayCastControllerScript::instance->transform;
    if (!Physics::Raycast(sensor->position(), {0, -1, 0}, hit)) return "nothing";
    return hit.collider->gameObject->tag;
  }
  // Both velocities are cleared because a moved body keeps its motion: after the drive the taxi
  // would otherwise roll on off the marker.
  void PlaceOn(const Transform* marker, float height) {
    Taxi()->transform->SetPositionAndRotation(marker->position() + glm::vec3(0, height, 0),
                                              marker->rotation());
    auto* body = Taxi()->GetComponent<Rigidbody>();
    body->SetVelocity(glm::vec3(0));
    body->SetAngularVelocity(glm::vec3(0));
  }
};

TEST_P(TaxiDrive, SettlesDrivesAndSeesTheGroundAndTheMarker) {
  const int vehicle = GetParam();
  const citygen::VehicleLayout layout =
      citygen::LayoutOf(citygen::Vehicles()[static_cast<std::size_t>(vehicle)]);
  Load(1, vehicle);
  // Gives the taxi time to settle on its wheels before its height is measured and the drive
  // starts.
  world_.StepSeconds(2.0f);
  EXPECT_EQ(Controller().wheelsOnGround(), 4);
  EXPECT_NEAR(Taxi()->transform->position().y, layout.restHeight, 0.05f);
  EXPECT_EQ(BelowSensor(), "Terr");

  const glm::vec3 start = Taxi()->transform->position();
  const glm::vec3 heading = Taxi()->transform->forward();
  // The throttle holds until it is set back. The loop ends at 30 m or after 600 frames, which is
  // 10 s at 60 frames a second, so a taxi that cannot drive fails instead of hanging the test.
  Controller().input.throttle = 1.0f;
  int frames = 0;
  while (glm::distance(Taxi()->transform->position(), start) < 30.0f && frames < 600) {
    world_.Step();
    ++frames;
    // Checked on every frame, since a single missed ray on the way would not show in a check at
    // the end.
    ASSERT_EQ(BelowSensor(), "Terr") << "frame " << frames;
  }
  EXPECT_LT(frames, 600) << "30 m take " << frames / 60.0f << " s";
  const glm::vec3 moved = Taxi()->transform->position() - start;
  // Measured along the starting heading: 29 m of a 30 m move allows a drift of about 15 degrees,
  // so a taxi that veers off or reverses fails.
  EXPECT_GT(glm::dot(moved, heading), 29.0f);
  EXPECT_EQ(Controller().wheelsOnGround(), 4);
  Controller().input.throttle = 0.0f;

  const Transform* pickUp = GameManager::instance->activeParkingPoint()->transform->GetChild(0);
  PlaceOn(pickUp, layout.restHeight);
  // A few frames let the sensor meet the marker and the parking image begin to fill.
  world_.Step(10);
  EXPECT_EQ(BelowSensor(), "StartPoint");
  EXPECT_GT(HoodScript::instance->parkingImage->fillAmount, 0.0f);
}

// Standing on the marker, each walking path starts where its passenger
// waits on the kerb and ends inside the taxi, and the door swings out.
TEST_P(TaxiDrive, WalkingPathsLeadFromTheKerbIntoTheTaxi) {
  const int vehicle = GetParam();
  const citygen::VehicleModel& model = citygen::Vehicles()[static_cast<std::size_t>(vehicle)];
  const citygen::VehicleLayout layout = citygen::LayoutOf(model);
  Load(1, vehicle);
  GameObject* point = GameManager::instance->activeParkingPoint();
  // The paths belong to the taxi, so it must stand on the marker before their starts are compared
  // with where the passengers wait.
  PlaceOn(point->transform->GetChild(0)->GetChild(0), layout.restHeight);
  world_.Step();

  VehicleCameraConfig& config = *VehicleCameraConfig::instance;
  config.splinesHolder->SetActive(true);
  const Transform* group = point->transform->GetChild(2);
  for (int k = 0; k < 3; ++k) {
    const auto* path = config.splinesHolder->transform->GetChild(k)->GetComponent<Spline>();
    ASSERT_NE(path, nullptr);
    const glm::vec3 waiting = group->GetChild(k)->position();
    EXPECT_LT(glm::distance(path->PositionAt(0.0f), waiting), 0.3f) << "passenger " << k;
    // The path's end is taken in the taxi's frame, where half the width and half the length bound
    // the body whichever way it faces: a width of 1.8 allows x from -0.9 to 0.9.
    const glm::vec3 seat = Local(path->PositionAt(path->length()));
    EXPECT_LT(std::abs(seat.x), model.width * 0.5) << "passenger " << k;
    EXPECT_LT(std::abs(seat.z), model.length * 0.5) << "passenger " << k;
  }

  // The door's model hangs from its hinge: its rear half swings out.
  const Transform* door = config.gate->transform->GetChild(0);
  // Works from the door's pose at the time of the call, so the same expression measures it closed
  // and then open. The point lies 0.5 m along the door's +z, towards the rear.
  const auto rearHalf = [&] {
    return Local(door->position() + door->rotation() * glm::vec3(0, 0, 0.5f)).x;
  };
  const float closed = rearHalf();
  // Enabling the component starts the swing; the steps after it give the door time to open.
  config.gate->GetComponent<HorizontalRotation>()->SetEnabled(true);
  world_.StepSeconds(1.2f);
  EXPECT_GT(rearHalf(), closed + 0.3f);
}

INSTANTIATE_TEST_SUITE_P(SixTaxis, TaxiDrive, ::testing::Range(0, citygen::kVehicles));

}  // namespace
}  // namespace curbside
