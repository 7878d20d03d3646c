// The checked-in city layout, and those of the larger cities the
// benchmarks generate, hold what the levels and the autopilot rely on:
// enough varied buildings clear of the roads, spawn points and markers on
// their lanes facing the traffic, passengers on the pavement at the kerb,
// drop-offs on other streets, lanes that lead everywhere, and a free east.
#include <gtest/gtest.h>

#include <algorithm>
#include <queue>
#include <set>

#include "city_sizes.h"
#include "support/city_layout.h"

namespace curbside {
namespace {

using testing::CityLayout;

// The shipped city is read as the game reads it; the larger ones are
// generated.
class CityLayoutTest : public ::testing::TestWithParam<testing::CitySize> {
 protected:
  static const CityLayout& TheCity() { return testing::LayoutOf(GetParam().streets); }
};

// The place on the ground plan: height is dropped, and the result's y is the world's z.
glm::vec2 Flat(glm::vec3 v) {
  return {v.x, v.z};
}

TEST_P(CityLayoutTest, HoldsTheLevelsVehiclesAndPassengers) {
  const CityLayout& city = TheCity();
  // These counts must hold at every city size: buildings and parking places may grow in number,
  // but the spawn points are exactly 15.
  EXPECT_GE(city.buildings.size(), 150u);
  EXPECT_EQ(city.spawns.size(), 15u);
  EXPECT_GE(city.parking.size(), 12u);
  for (const CityLayout::Parking& parking : city.parking) EXPECT_EQ(parking.passengers.size(), 3u);
  EXPECT_FALSE(city.json["lampPosts"].empty());
  EXPECT_FALSE(city.json["trees"].empty());
}

TEST_P(CityLayoutTest, BuildingsVaryAndStandClearOfRoadsPavementsAndEachOther) {
  const CityLayout& city = TheCity();
  // Each set keeps a distinct value once, so the sizes at the end measure how varied the buildings
  // are.
  std::set<float> heights;
  std::set<float> widths;
  std::set<std::tuple<float, float, float>> colours;
  for (std::size_t i = 0; i < city.buildings.size(); ++i) {
    const CityLayout::Block& building = city.buildings[i];
    heights.insert(building.size.y);
    widths.insert(building.size.x);
    colours.insert({building.color.r, building.color.g, building.color.b});
    // A building stands on the ground when its centre is at half its height, so one 12 m high has
    // its centre at 6.
    EXPECT_NEAR(building.center.y, building.size.y / 2, 1e-3f) << "building " << i << " floats";
    for (const CityLayout::Area& road : city.roads) {
      ASSERT_FALSE(building.Overlaps(road)) << "building " << i << " on " << road.street;
    }
    for (const CityLayout::Block& pavement : city.pavements) {
      ASSERT_FALSE(building.Overlaps(pavement.footprint())) << "building " << i << " on a pavement";
    }
    // Starting after i tests each pair once and never a building against itself.
    for (std::size_t j = i + 1; j < city.buildings.size(); ++j) {
      ASSERT_FALSE(building.Overlaps(city.buildings[j].footprint())) << i << " and " << j;
    }
  }
  EXPECT_GE(heights.size(), 20u);
  EXPECT_GE(widths.size(), 8u);
  EXPECT_GE(colours.size(), 50u);
}

// The node of a place sits on it and its lane runs the place's way.
void ExpectOnItsLane(const CityLayout& city, const CityLayout::Place& place, const char* what) {
  // Both limits are asserted before the node is used as an index. A failed ASSERT leaves only this
  // helper, so the calling test still goes on to its next place.
  ASSERT_GE(place.node, 0) << what;
  ASSERT_LT(place.node, static_cast<int>(city.nodes.size())) << what;
  const glm::vec3 node = city.nodes[static_cast<std::size_t>(place.node)];
  EXPECT_LT(glm::distance(Flat(node), Flat(place.position)), 0.01f) << what;
  EXPECT_TRUE(city.OnRoad(Flat(place.position))) << what;
  int along = 0;
  for (const LaneEdge& edge : city.edges) {
    // Lanes that arrive and lanes that leave both count, and each must run the place's way.
    if (edge.from != place.node && edge.to != place.node) continue;
    const glm::vec3 run = city.nodes[static_cast<std::size_t>(edge.to)] -
                          city.nodes[static_cast<std::size_t>(edge.from)];
    // For unit vectors 0.999 allows about 2.6 degrees between lane and place. A lane running the
    // opposite way gives about -1 and fails.
    EXPECT_GT(glm::dot(glm::normalize(Flat(run)), Flat(place.forward())), 0.999f) << what;
    ++along;
  }
  // One lane leads in and one leads on. The end of a lane would give 1, and a node where lanes
  // join or part 3 or more.
  EXPECT_EQ(along, 2) << what << ": a place lies inside a lane, not at a crossing";
}

TEST_P(CityLayoutTest, SpawnPointsAndMarkersLieOnLanesFacingTheTraffic) {
  const CityLayout& city = TheCity();
  for (const CityLayout::Place& spawn : city.spawns) ExpectOnItsLane(city, spawn, "spawn");
  for (const CityLayout::Parking& parking : city.parking) {
    ExpectOnItsLane(city, parking.pickUp, "pick-up");
    ExpectOnItsLane(city, parking.dropOff, "drop-off");
  }
}

TEST_P(CityLayoutTest, DropOffsLieOnAnotherStreetWellAway) {
  for (const CityLayout::Parking& parking : TheCity().parking) {
    EXPECT_NE(parking.pickUp.street, parking.dropOff.street);
    // Measured in a straight line, so the drive along the lanes is at least as long.
    EXPECT_GT(glm::distance(parking.pickUp.position, parking.dropOff.position), 100.0f);
  }
}

TEST_P(CityLayoutTest, PassengersWaitOnThePavementAtTheKerbBesideThePickUp) {
  const CityLayout& city = TheCity();
  const float pavementTop = city.json["lanes"]["pavementHeight"].get<float>();
  for (const CityLayout::Parking& parking : city.parking) {
    const glm::vec2 forward = Flat(parking.pickUp.forward());
    // A quarter turn to the right as seen from above: facing -z, forward is (0, -1) and right is
    // (1, 0), towards +x.
    const glm::vec2 right{-forward.y, forward.x};
    for (const glm::vec3& spot : parking.passengers) {
      const bool onPavement = std::any_of(city.pavements.begin(), city.pavements.end(),
                                          [&](const CityLayout::Block& pavement) {
                                            return pavement.footprint().Contains(Flat(spot));
                                          });
      EXPECT_TRUE(onPavement) << spot.x << ", " << spot.z;
      EXPECT_FLOAT_EQ(spot.y, pavementTop);
      const glm::vec2 offset = Flat(spot) - Flat(parking.pickUp.position);
      // Near the vehicle, yet more than 2 m out to its right: a spot 3 m to the right and 2 m
      // ahead is about 3.6 m away and passes, while the same spot on the left gives -3 and fails.
      EXPECT_LT(glm::length(offset), 5.0f);
      EXPECT_GT(glm::dot(offset, right), 2.0f) << "passengers wait on the kerb side";
    }
  }
}

// Counts the nodes a breadth-first search reaches from node 0, itself included. With `backwards`
// it follows each edge from its end to its start, and so counts the nodes that can reach node 0.
// The city must have at least one node.
std::size_t Reachable(const CityLayout& city, bool backwards) {
  std::vector<std::vector<int>> next(city.nodes.size());
  for (const LaneEdge& edge : city.edges) {
    next[static_cast<std::size_t>(backwards ? edge.to : edge.from)].push_back(backwards ? edge.from
                                                                                        : edge.to);
  }
  std::vector<bool> seen(city.nodes.size(), false);
  std::queue<int> open;
  open.push(0);
  seen[0] = true;
  std::size_t count = 1;
  while (!open.empty()) {
    const int node = open.front();
    open.pop();
    for (int to : next[static_cast<std::size_t>(node)]) {
      if (!seen[static_cast<std::size_t>(to)]) {
        // Marked when queued, not when taken out, so a node with several lanes leading in is
        // counted once and loops in the graph come to an end.
        seen[static_cast<std::size_t>(to)] = true;
        ++count;
        open.push(to);
      }
    }
  }
  return count;
}

TEST_P(CityLayoutTest, EveryLaneLeadsEverywhereAndStaysOnTheRoad) {
  const CityLayout& city = TheCity();
  // Together the two searches prove that any node leads to any other: the backward one shows that
  // every node reaches node 0, the forward one that node 0 reaches every node.
  EXPECT_EQ(Reachable(city, false), city.nodes.size());
  EXPECT_EQ(Reachable(city, true), city.nodes.size());
  EXPECT_NO_THROW(city.Network());
  for (const LaneEdge& edge : city.edges) {
    const glm::vec2 a = Flat(city.nodes[static_cast<std::size_t>(edge.from)]);
    const glm::vec2 b = Flat(city.nodes[static_cast<std::size_t>(edge.to)]);
    // Eighths are exact in binary, so t arrives at exactly 1 and nine points are tested, both ends
    // among them. A step such as 0.1 would gather rounding error and could miss the end.
    for (float t = 0.0f; t <= 1.0f; t += 0.125f) {
      ASSERT_TRUE(city.OnRoad(a + (b - a) * t)) << "edge " << edge.from << " -> " << edge.to;
    }
  }
}

TEST_P(CityLayoutTest, LeavesTheEastSideFree) {
  const CityLayout& city = TheCity();
  EXPECT_EQ(city.json["reserved"]["side"], "east");
  // The reserved land begins exactly where the ground ends, with neither gap nor overlap.
  EXPECT_FLOAT_EQ(city.reserved.min.x, city.ground.max.x);
  EXPECT_GT(city.reserved.max.x - city.reserved.min.x, 300.0f);
  const float eastmostRoad =
      std::max_element(city.roads.begin(), city.roads.end(), [](const auto& a, const auto& b) {
        return a.max.x < b.max.x;
      })->max.x;
  // East of the last road only its pavement is in use; trees, lamp posts and the centres of
  // buildings must not lie beyond that.
  const float freeFrom = eastmostRoad + city.json["lanes"]["pavementWidth"].get<float>();
  for (const auto& tree : city.json["trees"]) EXPECT_LE(tree["base"][0].get<float>(), freeFrom);
  for (const auto& lamp : city.json["lampPosts"]) EXPECT_LE(lamp[0].get<float>(), freeFrom);
  for (const auto& building : city.buildings) EXPECT_LE(building.center.x, freeFrom);
  EXPECT_GT(city.ground.max.x - freeFrom, 25.0f) << "room for a road to the east";
}

// The harbour keeps to the north half of the east side, its quay road is
// joined to the crossings of the eastmost street, the quay's edge is open
// onto the water, and the autopilot's lanes never lead onto it.
TEST_P(CityLayoutTest, TheHarbourHasAnOpenQuayOnTheNorthEastOffTheLanes) {
  using testing::city_layout_detail::AreaOf;
  using testing::city_layout_detail::BlockOf;
  const CityLayout& city = TheCity();
  const nlohmann::json& harbour = city.json["harbour"];
  const CityLayout::Block water = BlockOf(harbour["water"]);
  // The lambda is called on the spot, so `top` is the height of the water's surface, which has to
  // lie below the ground at 0.
  const float top = [](const CityLayout::Block& b) { return b.center.y + b.size.y / 2; }(water);
  EXPECT_FLOAT_EQ(water.center.x - water.size.x / 2, city.ground.max.x);
  EXPECT_LT(top, 0.0f);
  // Gathered in one list because all of them take part in both checks: where the harbour lies, and
  // what stands on the quay's edge.
  std::vector<CityLayout::Block> boxes = {water, BlockOf(harbour["pier"]), BlockOf(harbour["bed"])};
  for (const auto& wall : harbour["walls"]) boxes.push_back(BlockOf(wall));
  for (const CityLayout::Block& box : boxes) {
    // North is towards -z, so a box's southern face is its greatest z and may come no further than
    // 0.
    EXPECT_LE(box.center.z + box.size.z / 2, 0.0f) << "the south half is the airfield's";
    // Compares the box's eastern face, so a box may reach into the city as long as it does not end
    // more than a metre inside.
    EXPECT_GE(box.center.x + box.size.x / 2, city.ground.max.x - 1.0f) << "inside the city";
  }
  // A spur is joined when some crossing's east edge has the very x of the spur's west edge and the
  // middle of that edge lies on the crossing. The x values are compared exactly, so even a small
  // gap fails.
  const auto crossingEndsAt = [&city](const CityLayout::Area& spur) {
    return std::any_of(city.roads.begin(), city.roads.end(), [&spur](const auto& road) {
      return road.kind == "crossing" && road.max.x == spur.min.x &&
             road.Contains({spur.min.x, (spur.min.y + spur.max.y) / 2});
    });
  };
  int spurs = 0;
  // Moves west with each harbour road, so after the loop it is the western limit of them all.
  float westmost = city.ground.max.x;
  for (const auto& piece : harbour["roads"]) {
    const CityLayout::Area road = AreaOf(piece);
    westmost = std::min(westmost, road.min.x);
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // the prefix.
    if (road.street.rfind("QuayEW", 0) == 0) {
      ++spurs;
      EXPECT_TRUE(crossingEndsAt(road)) << road.street;
    }
    if (road.kind != "quay") continue;
    EXPECT_FLOAT_EQ(road.max.x, city.ground.max.x) << "the quay reaches the water";
    for (const CityLayout::Block& wall : boxes) {
      // The water and anything else that stays at or below ground level cannot block the edge. The
      // road is stretched a metre to the east, so that a box standing just past the edge is caught
      // too.
      const bool aboveTheRoad = wall.center.y + wall.size.y / 2 > 0.0f;
      EXPECT_FALSE(aboveTheRoad && wall.Overlaps({road.min, road.max + glm::vec2(1, 0), "", ""}))
          << "something stands on the quay's edge";
    }
  }
  EXPECT_EQ(spurs, 3);
  // Lanes run straight between their nodes, so with each node west of the harbour's roads no lane
  // can cross onto them.
  for (const glm::vec3& node : city.nodes) ASSERT_LT(node.x, westmost) << "a lane leads onto it";
}

// Runs each test above once for every size in kCitySizes.
INSTANTIATE_TEST_SUITE_P(Cities, CityLayoutTest, ::testing::ValuesIn(testing::kCitySizes),
                         testing::CitySizeName);

}  // namespace
}  // namespace curbside
