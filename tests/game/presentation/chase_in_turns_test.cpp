// The chase camera through a long tight turn: it must keep watching the taxi
// from behind, however fast the taxi turns.
#include <gtest/gtest.h>

#include <cmath>

#include "game/presentation/smooth_follow_camera.h"
#include "support/test_world.h"

namespace curbside {
namespace {

struct Turn {
  float yawPerSecond;  // degrees, positive to the left
  float mostLag;       // the camera's limit, degrees
};

// Drives the taxi round a circle at 12 m/s for three seconds and returns the
// largest angle, seen from above, between the taxi's rear and the camera.
float WidestAngleOffTheRear(const Turn& turn) {
  testing::TestWorld world;
  GameObject* taxi = world.CreateRoot("Taxi");
  taxi->tag = "Player";
  auto* follow = world.CreateRoot("Camera")->AddComponent<SmoothFollowCamera>();
  follow->distance = 7.5f;
  follow->height = 3.2f;
  follow->mostLag = turn.mostLag;
  follow->transform->SetPosition({0, 3.2f, 7.5f});
  constexpr float kDt = 1.0f / 60.0f;
  constexpr float kSpeed = 12.0f;
  float yaw = 0.0f;
  float widest = 0.0f;
  for (int frame = 0; frame < 180; ++frame) {
    yaw += turn.yawPerSecond * kDt;
    taxi->transform->SetEulerAngles({0, yaw, 0});
    taxi->transform->SetPosition(taxi->transform->position() +
                                 taxi->transform->forward() * (kSpeed * kDt));
    world.Step();
    glm::vec3 toCamera = follow->transform->position() - taxi->transform->position();
    glm::vec3 rear = -taxi->transform->forward();
    toCamera.y = rear.y = 0.0f;
    const float cosine = glm::dot(glm::normalize(toCamera), glm::normalize(rear));
    widest = std::max(widest, glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f))));
  }
  return widest;
}

TEST(ChaseInTurns, StaysBehindTheTaxiWithinItsLimitBothWays) {
  for (const Turn& turn : {Turn{230.0f, 20.0f}, Turn{-230.0f, 20.0f}, Turn{90.0f, 20.0f}}) {
    SCOPED_TRACE(turn.yawPerSecond);
    EXPECT_LE(WidestAngleOffTheRear(turn), 20.5f);
  }
}

// Without the limit the lagging heading alone lets the same turn be seen
// from the side: the case the limit is there for.
TEST(ChaseInTurns, AFullLockTurnSwingsToTheSideWithoutTheLimit) {
  EXPECT_GT(WidestAngleOffTheRear({230.0f, 180.0f}), 60.0f);
}

}  // namespace
}  // namespace curbside
