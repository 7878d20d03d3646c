// Route planning on a small street: one lane each way along x from 0 to 40,
// turning places at both ends and a U-turn in the middle.
#include "game/level/road_network.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/log.h"
#include "engine/scene/scene_loader.h"
#include "game/level/road_graph.h"
#include "support/test_world.h"

namespace curbside {
namespace {

glm::vec3 P(float x, float z) {
  return {x, 0.0f, z};
}
const glm::vec3 kEast{1.0f, 0.0f, 0.0f};
const glm::vec3 kWest{-1.0f, 0.0f, 0.0f};

// Eastbound lane at z = 2 (nodes 0, 1, 2), westbound at z = -2 (3, 4, 5);
// a one-way lane far away (6, 7) that nothing joins.
RoadNetwork Street() {
  return RoadNetwork(
      {P(0, 2), P(20, 2), P(40, 2), P(40, -2), P(20, -2), P(0, -2), P(0, 50), P(20, 50)},
      {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}, {1, 4}, {6, 7}});
}

void ExpectPoints(const Route& route, const std::vector<glm::vec3>& expected) {
  ASSERT_EQ(route.points.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(glm::distance(route.points[i], expected[i]), 0.0f, 1e-4f) << "point " << i;
  }
}

TEST(RoadNetwork, StopsOnTheLaneThatRunsTheTargetsWay) {
  const RoadNetwork street = Street();
  const VehicleState pose{P(5, 2), kEast, 0.0f};
  EXPECT_EQ(street.PlanRoute(pose, P(30, 0), kEast).points.back(), P(30, 2));
  EXPECT_EQ(street.PlanRoute(pose, P(30, 0), kWest).points.back(), P(30, -2));
}

TEST(RoadNetwork, DrivesStraightToAStopAheadOnItsLane) {
  ExpectPoints(Street().PlanRoute({P(5, 2.5f), kEast, 3.0f}, P(10, 2), kEast), {P(5, 2), P(10, 2)});
}

TEST(RoadNetwork, TurnsByTheShortestWayToAStopBehind) {
  const Route route = Street().PlanRoute({P(5, 2), kEast, 0.0f}, P(2, 2), kEast);
  ExpectPoints(route, {P(5, 2), P(20, 2), P(20, -2), P(0, -2), P(0, 2), P(2, 2)});
  EXPECT_FLOAT_EQ(route.Length(), 45.0f);
}

TEST(RoadNetwork, StartsOnTheLaneTheVehicleFaces) {
  const Route route = Street().PlanRoute({P(5, 1), kWest, 0.0f}, P(30, -2), kWest);
  ExpectPoints(route, {P(5, -2), P(0, -2), P(0, 2), P(20, 2), P(40, 2), P(40, -2), P(30, -2)});
}

TEST(RoadNetwork, AlreadyThereIsARouteOfNoLength) {
  const Route route = Street().PlanRoute({P(10, 2), kEast, 0.0f}, P(10, 2), kEast);
  EXPECT_FALSE(route.empty());
  EXPECT_FLOAT_EQ(route.Length(), 0.0f);
}

TEST(RoadNetwork, NoRouteWhereNoLaneLeads) {
  const RoadNetwork street = Street();
  EXPECT_TRUE(street.PlanRoute({P(5, 2), kEast, 0.0f}, P(10, 50), kEast).empty())
      << "unreachable lane";
  EXPECT_TRUE(street.PlanRoute({P(5, 2), kEast, 0.0f}, P(10, 2), glm::normalize(glm::vec3(1, 0, 1)))
                  .empty())
      << "no lane runs south-east";
  EXPECT_TRUE(RoadNetwork().PlanRoute({P(5, 2), kEast, 0.0f}, P(10, 2), kEast).empty());
}

// Lanes are looked up among the cells around a point; the nearest must be
// found however many cells away it lies, from inside the city or far out.
TEST(RoadNetwork, StartsOnTheNearestLaneFromNearOrFar) {
  // Eastbound lanes 60 m apart from z = 0 to z = 300, each 400 m long.
  std::vector<glm::vec3> nodes;
  std::vector<LaneEdge> edges;
  for (int lane = 0; lane < 6; ++lane) {
    nodes.push_back(P(0, 60.0f * lane));
    nodes.push_back(P(400, 60.0f * lane));
    edges.push_back({2 * lane, 2 * lane + 1});
  }
  const RoadNetwork lanes(nodes, edges);
  const struct {
    glm::vec3 from;
    glm::vec3 start;
  } cases[] = {
      {P(100, 70), P(100, 60)},     // inside, beside a lane
      {P(100, 39), P(100, 60)},     // a lane in its own cell, a nearer one in the next
      {P(200, 150), P(200, 120)},   // halfway between two: the first listed
      {P(1500, 310), P(400, 300)},  // far past the east end
      {P(-900, -900), P(0, 0)},     // far off the south-west corner
      {P(250, 2000), P(250, 300)},  // far north
  };
  for (const auto& c : cases) {
    const Route route = lanes.PlanRoute({c.from, kEast, 0.0f}, P(400, c.start.z), kEast);
    ASSERT_FALSE(route.points.empty());
    EXPECT_NEAR(glm::distance(route.points.front(), c.start), 0.0f, 1e-3f)
        << c.from.x << ", " << c.from.z;
  }
}

// A vehicle flung by a broken physics value reads as NaN, infinity or a
// place so far that no lane is nearest; nothing may be looked up for it.
TEST(RoadNetwork, NoRouteForAPoseOrTargetThatIsNotANumber) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    VehicleState pose;
    glm::vec3 target;
    glm::vec3 targetForward;
  };
  const Case cases[] = {
      {"position NaN", {P(nan, 2), kEast, 0.0f}, P(10, 2), kEast},
      {"position infinite", {P(inf, 2), kEast, 0.0f}, P(10, 2), kEast},
      {"position so far that every distance overflows",
       {P(3e38f, 2), kEast, 0.0f},
       P(10, 2),
       kEast},
      {"facing NaN", {P(5, 2), glm::vec3(nan, 0, 0), 0.0f}, P(10, 2), kEast},
      {"target NaN", {P(5, 2), kEast, 0.0f}, P(nan, 2), kEast},
      {"target facing NaN", {P(5, 2), kEast, 0.0f}, P(10, 2), glm::vec3(0, 0, nan)},
  };
  const RoadNetwork street = Street();
  for (const Case& c : cases) {
    EXPECT_TRUE(street.PlanRoute(c.pose, c.target, c.targetForward).empty()) << c.name;
  }
}

TEST(RoadNetwork, RefusesEdgesThatLeadNowhere) {
  const std::vector<std::pair<LaneEdge, const char*>> broken = {
      {{0, 2}, "edge 1 [0, 2]"}, {{-1, 0}, "edge 1 [-1, 0]"}, {{1, 1}, "edge 1 [1, 1]"}};
  for (const auto& [edge, message] : broken) {
    try {
      RoadNetwork({P(0, 0), P(10, 0)}, {{0, 1}, edge});
      ADD_FAILURE() << "accepted " << message;
    } catch (const RoadNetworkError& error) {
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
    }
  }
}

constexpr const char* kGraphScene = R"({"objects": [{"name": "City", "components": [
  {"type": "RoadGraph", "nodes": [[0, 0, 2], [20, 0, 2], [40, 0, 2]], "edges": EDGES}]}]})";

std::string GraphScene(const std::string& edges) {
  std::string scene = kGraphScene;
  return scene.replace(scene.find("EDGES"), 5, edges);
}

TEST(RoadGraph, PlansOnTheLanesTheSceneGives) {
  testing::TestWorld world;
  world.LoadSceneText("Graph", GraphScene("[[0, 1], [1, 2]]"));
  const auto* graph = GameObject::Find("City")->GetComponent<RoadGraph>();
  ASSERT_NE(graph, nullptr);
  ExpectPoints(graph->PlanRoute({P(5, 2), kEast, 0.0f}, P(30, 2), kEast),
               {P(5, 2), P(20, 2), P(30, 2)});
}

TEST(RoadGraph, AnEdgeThatIsNotAPairIsASceneError) {
  testing::TestWorld world;
  try {
    world.LoadSceneText("Graph", GraphScene("[[0, 1], [1]]"));
    FAIL() << "the scene loaded";
  } catch (const detail::SceneError& error) {
    EXPECT_NE(std::string(error.what()).find("/objects/0/components/0/edges"), std::string::npos)
        << error.what();
  }
}

TEST(RoadGraph, AnEdgeToAMissingNodeIsLoggedAndLeavesNoLanes) {
  testing::TestWorld world;
  const std::size_t before = detail::LogMark();
  world.LoadSceneText("Graph", GraphScene("[[0, 1], [1, 7]]"));
  const auto* graph = GameObject::Find("City")->GetComponent<RoadGraph>();
  EXPECT_TRUE(graph->PlanRoute({P(5, 2), kEast, 0.0f}, P(10, 2), kEast).empty());
  bool logged = false;
  for (const std::string& line : detail::LoggedSince(before).lines) {
    logged = logged || line.find("RoadGraph: edge 1 [1, 7]") != std::string::npos;
  }
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace curbside
