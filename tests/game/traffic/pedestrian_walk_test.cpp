// Walkers on the pavements of one crossing: they keep to the kerb side of
// the lanes, cross the side street straight on, and step out of the way of
// a taxi coming at them along their pavement, then walk on.
#include "game/traffic/pedestrian_walk.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "game/traffic/plus_crossing.h"

namespace curbside::testing {
namespace {

constexpr float kStep = 0.02f;

class PedestrianWalkTest : public ::testing::Test {
 protected:
  PlusCrossing plus;
  TrafficLanes lanes{plus.network};
  // The pavement beside the northbound lane, 40 m south of the crossing.
  int FirstPiece() const { return plus.arriving[0].front(); }
};

// Two metres before the crossing: one walking on crosses the side street
// on its pavement's line; one walking back turns at the arm's far end.
TEST_F(PedestrianWalkTest, AWalkerKeepsToThePavementCrossesStraightOnAndTurnsAtTheEnd) {
  const float pavement = PlusCrossing::kKeepRight + PedestrianWalk::kKerbOffset;
  bool bothWays[2] = {false, false};
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    PedestrianWalk walk(lanes, seed);
    const int walker = walk.Add(plus.arriving[0].back(), 15.0f);
    const bool onwards = walk.walker(walker).forward;
    bothWays[onwards ? 1 : 0] = true;
    bool crossed = false;
    for (int step = 0; step < 3000; ++step) {
      walk.Step(kStep, {glm::vec3(500.0f), {0, 0, -1}});
      const glm::vec3 at = walk.Position(walker);
      ASSERT_NEAR(at.x, pavement, 1e-3f) << "off its pavement at step " << step;
      ASSERT_LE(at.z, PlusCrossing::kArm + 1e-3f) << "past the pavement's end";
      crossed = crossed || at.z < -PlusCrossing::kHalf;
    }
    EXPECT_EQ(crossed, onwards);
    if (!onwards) {
      EXPECT_TRUE(walk.walker(walker).forward) << "turned back at the arm's end";
    }
  }
  EXPECT_TRUE(bothWays[0] && bothWays[1]);
}

TEST_F(PedestrianWalkTest, AWalkerStepsOutOfTheWayOfATaxiComingAlongItsPavementOnly) {
  const float pavement = PlusCrossing::kKeepRight + PedestrianWalk::kKerbOffset;
  struct Case {
    const char* taxi;
    glm::vec3 from;
    glm::vec3 heading;
    bool stepsAside;
  };
  const Case cases[] = {
      {"up the pavement from the south", {pavement, 0.0f, 60.0f}, {0, 0, -1}, true},
      {"down the pavement from the north", {pavement, 0.0f, 0.0f}, {0, 0, 1}, true},
      {"on its lane beside the pavement",
       {PlusCrossing::kKeepRight, 0.0f, 60.0f},
       {0, 0, -1},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taxi);
    PedestrianWalk walk(lanes, 4);
    const int walker = walk.Add(FirstPiece(), 10.0f);
    TaxiPose taxi{c.from, c.heading};
    float nearestLine = 1e9f;  // the walker's distance from the taxi's line as it passes
    bool stood = false;
    for (int step = 0; step < 1000; ++step) {
      walk.Step(kStep, taxi);
      stood = stood || walk.walker(walker).waiting;
      const glm::vec3 offset = walk.Position(walker) - taxi.position;
      if (std::abs(glm::dot(offset, c.heading)) < 0.5f) {
        nearestLine = std::min(nearestLine, std::abs(offset.x - c.heading.x * offset.x));
      }
      taxi.position += c.heading * (6.0f * kStep);
    }
    EXPECT_EQ(stood, c.stepsAside);
    EXPECT_GE(nearestLine, c.stepsAside ? PedestrianWalk::kStepAside - 0.1f : 3.0f);
    EXPECT_FLOAT_EQ(walk.walker(walker).aside, 0.0f) << "back on its line once the taxi is by";
    EXPECT_FALSE(walk.walker(walker).waiting);
  }
}

}  // namespace
}  // namespace curbside::testing
