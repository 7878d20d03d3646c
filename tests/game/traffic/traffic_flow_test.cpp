// Cars of a TrafficFlow on one crossing of two two-way streets: how they
// keep their lanes through it, queue behind a car or an obstacle that
// stands, and take turns at it by the one rule, the taxi included.
#include "game/traffic/traffic_flow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

#include "game/traffic/plus_crossing.h"

namespace curbside::testing {
namespace {

constexpr float kStep = 0.02f;
constexpr int kNorth = 0;
constexpr int kEast = 1;
constexpr int kSouth = 2;

class TrafficFlowTest : public ::testing::Test {
 protected:
  PlusCrossing plus;
  TrafficLanes lanes{plus.network};

  // A car `metres` before the line on the arm driving `heading`.
  int AddBeforeLine(TrafficFlow& flow, int heading, float metres) {
    const std::vector<int>& arm = plus.arriving[static_cast<std::size_t>(heading)];
    float left = metres;
    for (auto e = arm.rbegin(); e != arm.rend(); ++e) {
      if (left <= lanes.Length(*e)) return flow.Add(*e, lanes.Length(*e) - left);
      left -= lanes.Length(*e);
    }
    ADD_FAILURE() << metres << " m is off the arm";
    return -1;
  }
  bool InCrossing(const TrafficFlow& flow, int car) const {
    return lanes.CrossingOf(flow.car(car).edge) >= 0;
  }
  // Metres from the car's front bumper to the crossing's line, along its arm.
  float ToLine(const TrafficFlow& flow, int car, int heading) const {
    const glm::vec3 line =
        -PlusCrossing::kHeadings[static_cast<std::size_t>(heading)] * PlusCrossing::kHalf;
    return glm::dot(flow.Position(car) - line,
                    -PlusCrossing::kHeadings[static_cast<std::size_t>(heading)]) -
           TrafficFlow::kCarLength * 0.5f;
  }
};

TEST_F(TrafficFlowTest, TheCrossingIsFoundFromTheGraphAndItsTurnsAreTakenSlowly) {
  ASSERT_EQ(lanes.crossings().size(), 1u);
  const CrossingArea& area = lanes.crossings().front();
  EXPECT_NEAR(area.min.x, -PlusCrossing::kHalf, 0.01f);
  EXPECT_NEAR(area.max.y, PlusCrossing::kHalf, 0.01f);
  int turns = 0;
  int straights = 0;
  for (int e = 0; e < lanes.edgeCount(); ++e) {
    const glm::vec3 middle = lanes.PointAt(e, lanes.Length(e) * 0.5f);
    const bool inside = area.Contains(middle);
    EXPECT_EQ(lanes.CrossingOf(e) >= 0, inside) << "edge " << e;
    if (!inside) {
      EXPECT_EQ(lanes.Speed(e), TrafficLanes::kStreetSpeed) << "edge " << e;
      continue;
    }
    const bool straight =
        std::abs(lanes.Direction(e).x) > 0.999f || std::abs(lanes.Direction(e).z) > 0.999f;
    EXPECT_EQ(lanes.Speed(e), straight ? TrafficLanes::kStreetSpeed : TrafficLanes::kTurnSpeed);
    ++(straight ? straights : turns);
  }
  EXPECT_EQ(straights, 4);
  EXPECT_EQ(turns, 16);  // eight turns, two pieces each
}

// Seeds that between them take every way on from the southern arm.
TEST_F(TrafficFlowTest, ACarKeepsItsLaneThroughTheCrossingWithoutJumpsOrStops) {
  std::vector<int> exitsTaken(4, 0);
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    TrafficFlow flow(lanes, seed);
    const int car = AddBeforeLine(flow, kNorth, 40.0f);
    glm::vec3 was = flow.Position(car);
    bool crossed = false;
    for (int step = 0; step < 800 && !crossed; ++step) {
      flow.Step(kStep, {});
      const glm::vec3 now = flow.Position(car);
      const float moved = glm::distance(now, was);
      ASSERT_LE(moved, flow.car(car).speed * kStep + 1e-3f) << "a jump at step " << step;
      ASSERT_LE(flow.car(car).speed, lanes.Speed(flow.car(car).edge) + 0.1f) << "turns slowly";
      was = now;
      for (int h = 0; h < 4; ++h) {
        const std::vector<int>& out = plus.leaving[static_cast<std::size_t>(h)];
        if (std::find(out.begin(), out.end(), flow.car(car).edge) == out.end()) continue;
        crossed = true;
        ++exitsTaken[static_cast<std::size_t>(h)];
        const glm::vec3 right = PlusCrossing::RightOf(PlusCrossing::kHeadings[h]);
        EXPECT_NEAR(glm::dot(now, right), PlusCrossing::kKeepRight, 1e-3f) << "right-hand lane";
      }
    }
    EXPECT_TRUE(crossed) << "the car never came out of the crossing";
  }
  EXPECT_EQ(exitsTaken[kSouth], 0) << "no U-turn";
  EXPECT_GT(exitsTaken[kNorth] * exitsTaken[kEast] * exitsTaken[3], 0)
      << "straight, right and left all taken";
}

// A car comes up behind whatever stands in its lane and stops a gap short.
TEST_F(TrafficFlowTest, ACarStopsBehindAStoppedCarOrAnObstacleAndStaysThere) {
  struct Case {
    const char* what;
    float leaderBeforeLine;  // metres; the leader is a halted car, if any
    std::optional<glm::vec3> obstacle;
    float expectedGap;  // bumper to what it stops behind
  };
  const float lane = PlusCrossing::kKeepRight;
  const Case cases[] = {
      {"a car on the same piece", 13.0f, std::nullopt, TrafficFlow::kStandingGap},
      {"a car two pieces on", 2.0f, std::nullopt, TrafficFlow::kStandingGap},
      {"a taxi across the lane", -1.0f, glm::vec3(lane, 0.0f, 30.0f), 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TrafficFlow flow(lanes, 3);
    std::vector<TrafficObstacle> obstacles;
    std::optional<int> leader;
    if (c.leaderBeforeLine >= 0.0f) {
      leader = AddBeforeLine(flow, kNorth, c.leaderBeforeLine);
      flow.Halt(*leader, true);
    } else {
      obstacles.push_back({*c.obstacle, 2.6f});
    }
    const int car = AddBeforeLine(flow, kNorth, 50.0f);
    for (int step = 0; step < 1500; ++step) flow.Step(kStep, obstacles);
    EXPECT_EQ(flow.car(car).speed, 0.0f);
    const float front = glm::dot(flow.Position(car), glm::vec3(0, 0, -1)) + 2.3f;
    const float back = leader ? glm::dot(flow.Position(*leader), glm::vec3(0, 0, -1)) - 2.3f
                              : glm::dot(*c.obstacle, glm::vec3(0, 0, -1)) - 2.6f;
    EXPECT_NEAR(back - front, c.expectedGap, 0.3f);
  }
}

// Two cars come to the crossing from the south and the west. The one that
// asks first goes first, the lower number between equals; a taxi that
// asked first keeps both out until it stops asking. Never are two inside.
TEST_F(TrafficFlowTest, CarsTakeTheCrossingOneAtATimeInTheOrderTheyAsked) {
  struct Case {
    const char* rule;
    float firstBeforeLine;   // car 0, driving north
    float secondBeforeLine;  // car 1, driving east
    bool taxiFirst;
    int expectedFirst;
  };
  const Case cases[] = {
      {"the nearer asks first", 14.0f, 30.0f, false, 0},
      {"the nearer asks first, whatever its number", 30.0f, 14.0f, false, 1},
      {"between equals the lower number", 14.0f, 14.0f, false, 0},
      {"the taxi asked before both; then the lower number", 14.0f, 14.0f, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    TrafficFlow flow(lanes, 5);
    const int north = AddBeforeLine(flow, kNorth, c.firstBeforeLine);
    const int east = AddBeforeLine(flow, kEast, c.secondBeforeLine);
    if (c.taxiFirst) {
      ASSERT_TRUE(flow.Ask(0, TrafficFlow::kTaxi));
    }
    std::vector<int> order;
    for (int step = 0; step < 1500; ++step) {
      if (c.taxiFirst && step < 250) flow.Ask(0, TrafficFlow::kTaxi);
      if (c.taxiFirst && step == 249) {
        EXPECT_TRUE(order.empty()) << "a car went in under the taxi";
        EXPECT_NEAR(ToLine(flow, north, kNorth), 0.5f, 0.3f) << "waits at the line";
        EXPECT_NEAR(ToLine(flow, east, kEast), 0.5f, 0.3f);
      }
      flow.Step(kStep, {});
      const bool northIn = InCrossing(flow, north);
      const bool eastIn = InCrossing(flow, east);
      ASSERT_FALSE(northIn && eastIn) << "both in the crossing at step " << step;
      ASSERT_GT(glm::distance(flow.Position(north), flow.Position(east)), TrafficFlow::kCarWidth)
          << "through each other at step " << step;
      for (int car : {north, east}) {
        if (InCrossing(flow, car) && std::find(order.begin(), order.end(), car) == order.end()) {
          order.push_back(car);
        }
      }
    }
    ASSERT_EQ(order.size(), 2u) << "both get through in the end";
    EXPECT_EQ(order.front(), c.expectedFirst);
  }
}

}  // namespace
}  // namespace curbside::testing
