// What the city draws on and beside its roads, over the shipped city and
// the larger ones: paint that stays on the road and off every marker and
// spawn place, kerbs on the pavements' road edge, lamp posts out of the
// lanes a chase camera follows and away from the corners it swings round,
// and buildings whose models give storeys of a believable height.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "city_sizes.h"
#include "tools/citygen/city_plan.h"
#include "tools/common/city_models.h"

namespace curbside {
namespace {

struct Footprint {
  glm::dvec2 min{0.0};
  glm::dvec2 max{0.0};
  bool Overlaps(const Footprint& other) const {
    return min.x < other.max.x && max.x > other.min.x && min.y < other.max.y && max.y > other.min.y;
  }
  bool Inside(const citygen::Rect& rect, double slack = 1e-6) const {
    return min.x >= rect.min.x - slack && max.x <= rect.max.x + slack &&
           min.y >= rect.min.y - slack && max.y <= rect.max.y + slack;
  }
};

// A footprint `across` by `along` metres, centred on a place on the ground
// whose yaw turns -z onto the way along; the city's yaws are square.
Footprint AlignedFootprint(glm::dvec3 centre, double yaw, double across, double along) {
  const bool runsAlongX = std::fmod(std::abs(yaw) + 45.0, 180.0) > 90.0;
  const glm::dvec2 half =
      runsAlongX ? glm::dvec2(along, across) * 0.5 : glm::dvec2(across, along) * 0.5;
  return {glm::dvec2(centre.x, centre.z) - half, glm::dvec2(centre.x, centre.z) + half};
}

Footprint BoxFootprint(const citygen::Box& box) {
  const glm::dvec2 centre{box.center.x, box.center.z};
  const glm::dvec2 half{box.size.x * 0.5, box.size.z * 0.5};
  return {centre - half, centre + half};
}

class CityDressing : public ::testing::TestWithParam<testing::CitySize> {
 protected:
  static const citygen::City& City() { return testing::GeneratedCity(GetParam().streets); }
};

// The marker slabs are 3 x 6 m; a vehicle at a spawn place takes about as much.
TEST_P(CityDressing, PaintLiesOnTheRoadsAndClearOfEveryMarkerAndSpawnPlace) {
  const citygen::City& city = City();
  std::vector<Footprint> places;
  for (const citygen::ParkingPoint& point : city.parkingPoints) {
    places.push_back(AlignedFootprint(point.pickUp.position, point.pickUp.yaw, 3.0, 6.0));
    places.push_back(AlignedFootprint(point.dropOff.position, point.dropOff.yaw, 3.0, 6.0));
  }
  for (const citygen::LanePlace& spawn : city.spawnPoints) {
    places.push_back(AlignedFootprint(spawn.position, spawn.yaw, 3.0, 6.0));
  }
  ASSERT_FALSE(city.paint.empty());
  std::set<std::string> meshes;
  for (const citygen::Paint& paint : city.paint) {
    meshes.insert(paint.mesh);
    // The paint's model runs along z before its yaw.
    const Footprint mark =
        AlignedFootprint(paint.position, paint.yaw, paint.extent.x, paint.extent.y);
    const bool onRoad =
        std::any_of(city.roads.begin(), city.roads.end(), [&](const citygen::RoadPiece& road) {
          return road.kind == "segment" && mark.Inside(road.area);
        });
    EXPECT_TRUE(onRoad) << paint.mesh << " at " << paint.position.x << ", " << paint.position.z;
    for (const Footprint& place : places) {
      EXPECT_FALSE(mark.Overlaps(place))
          << paint.mesh << " at " << paint.position.x << ", " << paint.position.z;
    }
  }
  EXPECT_EQ(meshes, (std::set<std::string>{citymodels::kLaneDashes, citymodels::kZebraCrossing}));
}

// Kerb stones stand on a pavement along its road edge, never on a road,
// so that the road a wheel drives on looks as wide as it is.
TEST_P(CityDressing, KerbsLineThePavementsRoadEdgesAndKeepOffTheRoads) {
  const citygen::City& city = City();
  ASSERT_EQ(city.kerbs.size(), city.pavements.size());
  for (const citygen::Box& kerb : city.kerbs) {
    const Footprint stones = BoxFootprint(kerb);
    const auto onPavement = std::any_of(city.pavements.begin(), city.pavements.end(),
                                        [&](const citygen::Box& pavement) {
                                          const Footprint under = BoxFootprint(pavement);
                                          return stones.Inside({under.min, under.max});
                                        });
    EXPECT_TRUE(onPavement) << kerb.center.x << ", " << kerb.center.z;
    bool touchesRoad = false;
    for (const citygen::RoadPiece& road : city.roads) {
      const Footprint surface{road.area.min, road.area.max};
      EXPECT_FALSE(stones.Overlaps(surface)) << kerb.center.x << ", " << kerb.center.z;
      const Footprint grown{stones.min - 0.01, stones.max + 0.01};
      touchesRoad = touchesRoad || grown.Overlaps(surface);
    }
    EXPECT_TRUE(touchesRoad) << "kerb not at the road edge: " << kerb.center.x << ", "
                             << kerb.center.z;
    EXPECT_GT(kerb.size.y, citygen::Dimensions::kPavementHeight);
  }
}

double DistanceToSegment(glm::dvec2 p, glm::dvec2 a, glm::dvec2 b) {
  const glm::dvec2 ab = b - a;
  const double t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0, 1.0);
  return glm::length(p - (a + ab * t));
}

// The chase camera rides behind the vehicle on its lane and, round a
// corner, swings out over the pavements next to the crossing.
TEST_P(CityDressing, LampPostsStandClearOfTheLanesAndTheCorners) {
  const citygen::City& city = City();
  ASSERT_FALSE(city.lampPosts.empty());
  constexpr double kFromLane = 4.0;
  constexpr double kFromCrossing = 12.0;
  for (const citygen::LampPost& lamp : city.lampPosts) {
    const glm::dvec2 at{lamp.base.x, lamp.base.z};
    for (const auto& [from, to] : city.graph.edges) {
      const glm::dvec3 a = city.graph.nodes[static_cast<std::size_t>(from)];
      const glm::dvec3 b = city.graph.nodes[static_cast<std::size_t>(to)];
      ASSERT_GE(DistanceToSegment(at, {a.x, a.z}, {b.x, b.z}), kFromLane)
          << "lamp at " << at.x << ", " << at.y;
    }
    for (const citygen::RoadPiece& road : city.roads) {
      if (road.kind != "crossing") continue;
      const glm::dvec2 nearest = glm::clamp(at, road.area.min, road.area.max);
      ASSERT_GE(glm::length(at - nearest), kFromCrossing) << "lamp at " << at.x << ", " << at.y;
    }
  }
}

// A building's model has as many storeys as its height holds, and every
// kind stands somewhere in the city.
TEST_P(CityDressing, BuildingsHaveStoreysOfABelievableHeightInEveryKind) {
  const citygen::City& city = City();
  std::set<std::string> kinds;
  for (const citygen::Box& building : city.buildings) {
    const std::size_t split = building.facade.rfind('_');
    ASSERT_NE(split, std::string::npos) << building.facade;
    const int storeys = std::stoi(building.facade.substr(split + 1));
    kinds.insert(building.facade.substr(0, split));
    const double storey = building.size.y / storeys;
    EXPECT_GE(storey, 2.6) << building.facade << " " << building.size.y << " m";
    EXPECT_LE(storey, 4.2) << building.facade << " " << building.size.y << " m";
  }
  EXPECT_EQ(kinds,
            (std::set<std::string>{"building_flats", "building_office", "building_terrace"}));
}

INSTANTIATE_TEST_SUITE_P(Cities, CityDressing, ::testing::ValuesIn(testing::kCitySizes),
                         testing::CitySizeName);

}  // namespace
}  // namespace curbside
