// Wheel models following the controller's wheels on a flat road: the front
// ones turn with the steering, all of them roll with the road and sit on
// their springs; and the brake lights, lit while the car brakes.
#include <gtest/gtest.h>

#include <array>

#include "engine/scene/scene_loader.h"
#include "platform/vehicle.h"
#include "tests/engine/physics/physics_fixture.h"

namespace curbside::testing {
namespace {

class WheelVisualTest : public PhysicsTest {
 protected:
  WheelVisualTest() {
    Ground("Terr", 600.0f);
    car = Instantiate(*detail::LoadPrefab("Vehicle0"), {0.0f, 1.0f, 0.0f}, glm::quat(1, 0, 0, 0));
    controller = car->GetComponent<VehicleController>();
    for (int i = 0; i < 4; ++i) {
      GameObject* wheel = GameObject::Create("Wheel" + std::to_string(i));
      wheel->transform->SetParent(car->transform, false);
      // Across and along as a model would stand; the height is the visual's.
      wheel->transform->SetLocalPosition({i % 2 == 0 ? -0.9f : 0.9f, 5.0f, i < 2 ? -1.3f : 1.3f});
      wheel->AddComponent<WheelVisual>()->wheel = i;
      wheels[static_cast<std::size_t>(i)] = wheel->transform;
    }
    world.StepSeconds(1.5f);
  }
  Transform* Rear() const { return wheels[2]; }

  GameObject* car = nullptr;
  VehicleController* controller = nullptr;
  std::array<Transform*, 4> wheels{};
};

TEST_F(WheelVisualTest, ParkedWheelsSitOnTheirSpringsWhereTheModelPutThem) {
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const Transform& wheel = *wheels[static_cast<std::size_t>(i)];
    const glm::vec3 place = wheel.localPosition();
    EXPECT_FLOAT_EQ(place.x, i % 2 == 0 ? -0.9f : 0.9f);
    EXPECT_FLOAT_EQ(place.z, i < 2 ? -1.3f : 1.3f);
    // On the ground: the wheel's bottom meets the road at y = 0.
    EXPECT_NEAR(wheel.position().y - controller->wheelRadius, 0.0f, 0.05f);
    EXPECT_LT(place.y, controller->mountHeight) << "hangs below its mount";
  }
}

// The roll between two frames turns the top of a wheel the way the car
// goes, and over a stretch of road it adds up to distance / radius.
TEST_F(WheelVisualTest, WheelsRollWithTheRoad) {
  controller->input.throttle = 1.0f;
  world.StepSeconds(1.0f);
  const glm::quat before = Rear()->localRotation();
  const float spinBefore = controller->wheelState(Wheel::RearLeft)->spin;
  const float zBefore = car->transform->position().z;
  RunSteps(1);
  const glm::vec3 top = (Rear()->localRotation() * glm::inverse(before)) * glm::vec3(0, 1, 0);
  EXPECT_LT(top.z, -1e-3f) << "the top of the wheel moves ahead (-z)";

  world.StepSeconds(1.0f);
  const float travelled = zBefore - car->transform->position().z;
  const float rolled = spinBefore - controller->wheelState(Wheel::RearLeft)->spin;
  EXPECT_GT(travelled, 5.0f);
  EXPECT_NEAR(glm::radians(rolled) * controller->wheelRadius, travelled, 0.1f * travelled);
}

struct SteerCase {
  const char* name;
  float steer;
  float side;  // sign of x the front wheels point to
};

class WheelSteeringTest : public WheelVisualTest,
                          public ::testing::WithParamInterface<SteerCase> {};

// Seen from above, the front wheels point to the steered side by the
// steering angle; the rear ones keep pointing ahead.
TEST_P(WheelSteeringTest, FrontWheelsPointWhereTheCarSteers) {
  controller->input.steer = GetParam().steer;
  world.StepSeconds(0.5f);
  const float steer = controller->steerAngle();
  ASSERT_NEAR(std::abs(steer), controller->maxSteerAngle, 0.01f);
  const auto heading = [](const Transform* wheel) {
    // The axle (+x) turned by the wheel's rotation, whatever its roll.
    const glm::vec3 axle = wheel->localRotation() * glm::vec3(1, 0, 0);
    return glm::degrees(std::atan2(axle.z, axle.x));
  };
  for (std::size_t i : {0u, 1u}) {
    EXPECT_NEAR(heading(wheels[i]), GetParam().side * controller->maxSteerAngle, 0.5f) << i;
  }
  for (std::size_t i : {2u, 3u}) EXPECT_NEAR(heading(wheels[i]), 0.0f, 0.5f) << i;
}

INSTANTIATE_TEST_SUITE_P(Wheels, WheelSteeringTest,
                         ::testing::Values(SteerCase{"Right", 1.0f, 1.0f},
                                           SteerCase{"Left", -1.0f, -1.0f}),
                         [](const auto& tested) { return std::string(tested.param.name); });

struct BrakeCase {
  const char* name;
  DriveInput input;
  bool lit;
};

class BrakeLightsTest : public WheelVisualTest, public ::testing::WithParamInterface<BrakeCase> {};

// Driving ahead at speed, then the case's pedals for a moment.
TEST_P(BrakeLightsTest, ShowWhileTheCarBrakes) {
  GameObject* lights = GameObject::Create("BrakeLights");
  lights->transform->SetParent(car->transform, false);
  auto* lamps = lights->AddComponent<MeshRenderer>();
  lights->AddComponent<BrakeLights>();
  controller->input.throttle = 1.0f;
  world.StepSeconds(1.5f);
  EXPECT_FALSE(lamps->enabled()) << "off under throttle";
  controller->input = GetParam().input;
  world.StepSeconds(0.2f);
  EXPECT_EQ(lamps->enabled(), GetParam().lit);
}

INSTANTIATE_TEST_SUITE_P(
    Pedals, BrakeLightsTest,
    ::testing::Values(BrakeCase{"Brake", {.brake = 1.0f}, true},
                      BrakeCase{"ThrottleAgainstTheMotion", {.throttle = -1.0f}, true},
                      BrakeCase{"Handbrake", {.handbrake = true}, true},
                      BrakeCase{"Coasting", {}, false}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace curbside::testing
