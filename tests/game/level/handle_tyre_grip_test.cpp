// The grip aid: which force a physics step adds for each state of the
// wheels, and how the component counts wheels and time in the air on a
// real vehicle.
#include <gtest/gtest.h>

#include "game/level/handle_tyre_grip.h"
#include "platform/vehicle.h"
#include "support/test_world.h"

namespace curbside::testing {
namespace {

constexpr float kStep = 0.02f;
constexpr float kMass = 1000.0f;

TEST(TyreGripForce, FollowsTheWheelsAndTheTimeInTheAir) {
  struct Case {
    const char* name;
    int tiresOnGround;
    float airTime;
    float xVel;
    float zVel;
    glm::vec3 force;
  };
  // tireGrip 2: side grip = xVel × 2 × −140 × 0.02 = −5.6 N per m/s along
  // the right; down-force = |zVel| × −55000 × 0.02 = −1100 N per m/s along up.
  const Case cases[] = {
      {"standing on four wheels", 4, 0.0f, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f}},
      {"sliding right on one wheel", 1, 0.0f, 2.0f, 0.0f, {-11.2f, 0.0f, 0.0f}},
      {"driving ahead", 4, 0.0f, 0.0f, 10.0f, {0.0f, -11000.0f, 0.0f}},
      {"reversing presses as hard", 4, 0.0f, 0.0f, -10.0f, {0.0f, -11000.0f, 0.0f}},
      {"0.2 s in the air", 0, 0.2f, 1.0f, 5.0f, {-5.6f, -5500.0f, 0.0f}},
      {"exactly 0.3 s in the air", 0, 0.3f, 1.0f, 5.0f, {0.0f, 0.0f, 0.0f}},
      {"0.31 s in the air", 0, 0.31f, 1.0f, 5.0f, {0.0f, -2.0f * 9.81f * kMass, 0.0f}},
      {"a wheel down after a long jump", 1, 2.0f, 1.0f, 5.0f, {-5.6f, -5500.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const glm::vec3 force = TyreGripForce({.tiresOnGround = c.tiresOnGround,
                                           .airTime = c.airTime,
                                           .xVel = c.xVel,
                                           .zVel = c.zVel,
                                           .tireGrip = 2.0f,
                                           .step = kStep,
                                           .gravity = {0.0f, -9.81f, 0.0f},
                                           .mass = kMass});
    EXPECT_NEAR(force.x, c.force.x, 1e-2f);
    EXPECT_NEAR(force.y, c.force.y, 1e-1f);
    EXPECT_NEAR(force.z, c.force.z, 1e-2f);
  }
}

TEST(TyreGripForce, PushesAlongTheVehiclesOwnAxes) {
  // A vehicle turned to face +x: its right is +z, and it lies on its side.
  const glm::vec3 force = TyreGripForce({.tiresOnGround = 2,
                                         .xVel = 1.0f,
                                         .zVel = 1.0f,
                                         .tireGrip = 1.0f,
                                         .step = kStep,
                                         .right = {0.0f, 0.0f, 1.0f},
                                         .up = {1.0f, 0.0f, 0.0f},
                                         .mass = kMass});
  EXPECT_NEAR(force.z, -2.8f, 1e-3f);
  EXPECT_NEAR(force.x, -1100.0f, 1e-2f);
  EXPECT_NEAR(force.y, 0.0f, 1e-4f);
}

// A vehicle with the package's controller and the grip aid, over a ground
// slab or high in the air.
class TyreGripTest : public ::testing::Test {
 protected:
  GameObject* Vehicle(const glm::vec3& at) {
    GameObject* ground = world.CreateRoot("Ground");
    ground->transform->SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<BoxCollider>()->SetSize({40.0f, 1.0f, 40.0f});
    GameObject* car = world.CreateRoot("Car");
    car->transform->SetPosition(at);
    body = car->AddComponent<Rigidbody>();
    body->mass = kMass;
    car->AddComponent<BoxCollider>()->SetSize({1.8f, 1.0f, 4.0f});
    car->AddComponent<VehicleController>();
    grip = car->AddComponent<HandleTyreGrip>();
    grip->tireGrip = 2.0f;
    return car;
  }
  TestWorld world;
  Rigidbody* body = nullptr;
  HandleTyreGrip* grip = nullptr;
};

TEST_F(TyreGripTest, CountsTheWheelsOnTheGround) {
  Vehicle({0.0f, 0.9f, 0.0f});
  world.StepSeconds(2.0f);  // settled on its springs
  EXPECT_EQ(grip->tiresOnGround, 4);
  EXPECT_FLOAT_EQ(grip->airTime, 0.0f);
  EXPECT_FLOAT_EQ(grip->unstableTime, 0.0f);
  EXPECT_NEAR(grip->zVel, 0.0f, 0.05f);
  EXPECT_NEAR(grip->xVel, 0.0f, 0.05f);
}

TEST_F(TyreGripTest, AVehicleLongInTheAirIsPulledDownWithTwiceItsWeight) {
  Vehicle({0.0f, 500.0f, 0.0f});
  body->useGravity = false;  // what moves it is the grip aid alone
  world.Step();
  EXPECT_EQ(grip->tiresOnGround, 0);
  const float frame = Time::deltaTime();
  world.Step(9);
  EXPECT_NEAR(grip->airTime, 10 * frame, 1e-4f);
  EXPECT_NEAR(grip->unstableTime, 10 * frame, 1e-4f);
  EXPECT_NEAR(body->velocity().y, 0.0f, 1e-3f) << "0.17 s up: only the down-force of a still car";

  world.StepSeconds(0.3f);
  ASSERT_GT(grip->airTime, 0.3f);
  const float before = body->velocity().y;
  world.StepSeconds(1.0f);
  // Within one physics step of what a second of 2 g gives.
  EXPECT_NEAR(body->velocity().y - before, -2.0f * 9.81f, 2.0f * 9.81f * kStep);
}

}  // namespace
}  // namespace curbside::testing
