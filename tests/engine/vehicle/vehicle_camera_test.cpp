// The vehicle package's chase camera while the car circles at full lock: it
// keeps its distance and stays behind the car within its limit.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/scene_loader.h"
#include "platform/vehicle.h"
#include "tests/engine/physics/physics_fixture.h"

namespace curbside::testing {
namespace {

struct CircleCase {
  const char* name;
  float steer;
};

class VehicleCameraTest : public PhysicsTest, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(VehicleCameraTest, StaysBehindTheCarThroughAFullLockCircle) {
  Ground("Terr", 600.0f);
  GameObject* car =
      Instantiate(*detail::LoadPrefab("Vehicle0"), {0.0f, 1.0f, 0.0f}, glm::quat(1, 0, 0, 0));
  auto* controller = car->GetComponent<VehicleController>();
  world.StepSeconds(1.0f);
  auto* camera = world.CreateRoot("Main Camera")->AddComponent<VehicleCamera>();
  // Tighter than its default, so that the lagging heading alone, some 18
  // degrees in this circle, would break it.
  camera->mostLag = 10.0f;
  controller->input.throttle = 0.7f;
  controller->input.steer = GetParam().steer;
  float widest = 0.0f;
  float turned = 0.0f;
  glm::vec3 lastForward = car->transform->forward();
  for (int frame = 0; frame < 300; ++frame) {
    world.Step();
    glm::vec3 offset = camera->transform->position() - car->transform->position();
    offset.y = 0.0f;
    EXPECT_NEAR(glm::length(offset), camera->distance, 1e-3f) << "frame " << frame;
    glm::vec3 rear = -car->transform->forward();
    rear.y = 0.0f;
    const float cosine = glm::dot(glm::normalize(offset), glm::normalize(rear));
    widest = std::max(widest, glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f))));
    turned += glm::degrees(std::acos(
        std::clamp(glm::dot(glm::normalize(lastForward), glm::normalize(car->transform->forward())),
                   -1.0f, 1.0f)));
    lastForward = car->transform->forward();
  }
  EXPECT_GT(turned, 270.0f) << "a tight circle";
  EXPECT_LE(widest, 10.5f);
}

INSTANTIATE_TEST_SUITE_P(Vehicle, VehicleCameraTest,
                         ::testing::Values(CircleCase{"Right", 1.0f}, CircleCase{"Left", -1.0f}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace curbside::testing
