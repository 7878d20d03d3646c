// A walker of the crowd swings its legs as it walks and stands still once
// it has stepped out of the taxi's way: the swing is posed for drawn frames
// from the ground the walker covered.
#include "game/traffic/pedestrian_stride.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/animation_system.h"
#include "game/traffic/pedestrian_crowd.h"
#include "game/traffic/plus_crossing.h"
#include "support/test_world.h"

namespace curbside::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The leg's turn about its hip's x axis, forward positive.
float LegDegrees(const PedestrianStride& stride) {
  const glm::quat turn = stride.legL->localRotation();
  return glm::degrees(2.0f * std::atan2(turn.x, turn.w));
}

class PedestrianStrideTest : public ::testing::Test {
 protected:
  PlusCrossing plus;
  TrafficLanes lanes{plus.network};
  TestWorld world;
  PedestrianCrowd crowd{lanes, 3, CrowdPlaces{1000.0f, 0.0f, {}}};
  Transform* people = world.CreateRoot("People")->transform;
  TaxiPose taxi{glm::vec3(0.0f, 0.0f, 500.0f), {0.0f, 0.0f, -1.0f}};

  // The legs' turn in each drawn frame of `frames` stepped frames.
  std::vector<float> Watch(const PedestrianStride& stride, int frames) {
    std::vector<float> legs;
    for (int frame = 0; frame < frames; ++frame) {
      crowd.Step(kFrame, taxi);
      world.Step();
      detail::AnimationSystem::Get().PoseForDrawing();
      legs.push_back(LegDegrees(stride));
    }
    return legs;
  }
};

TEST_F(PedestrianStrideTest, ALegSwingsBackAndForthAsTheWalkerWalksAndStillsWhileItWaits) {
  crowd.Populate(people, 1, taxi);
  auto* stride = people->GetComponentInChildren<PedestrianStride>();
  ASSERT_NE(stride, nullptr);
  Transform* walker = people->GetChild(0);

  const std::vector<float> walking = Watch(*stride, 180);
  int reversals = 0;
  for (std::size_t i = 2; i < walking.size(); ++i) {
    const float before = walking[i - 1] - walking[i - 2];
    const float after = walking[i] - walking[i - 1];
    reversals += before * after < 0.0f ? 1 : 0;
  }
  EXPECT_GT(*std::max_element(walking.begin(), walking.end()), 15.0f) << "forward";
  EXPECT_LT(*std::min_element(walking.begin(), walking.end()), -15.0f) << "and back";
  // Three seconds at more than a metre a second are several strides.
  EXPECT_GE(reversals, 4);

  // The taxi comes to a stop on its pavement, a few metres ahead of it.
  const glm::vec3 heading = walker->forward();
  taxi = {walker->position() + 8.0f * heading, -heading};
  Watch(*stride, 120);
  const glm::vec3 stood = walker->position();
  const std::vector<float> waiting = Watch(*stride, 60);
  EXPECT_LT(glm::distance(walker->position(), stood), 1e-4f) << "it waits";
  for (float leg : waiting) EXPECT_NEAR(leg, 0.0f, 0.01f) << "upright, feet together";
}

}  // namespace
}  // namespace curbside::testing
