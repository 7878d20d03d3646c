// The city is closed: wherever its land ends, a wall stands, except along
// the quay, which stays open onto the water; the water's basin is walled in
// itself; the country beyond runs on past the camera's reach; and the
// template's bounds check watches the same areas as the layout lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "city_sizes.h"
#include "support/city_layout.h"

namespace curbside {
namespace {

using testing::CityLayout;
using testing::city_layout_detail::AreaOf;
using testing::city_layout_detail::BlockOf;

constexpr float kStep = 0.5f;            // metres between the points walked along an edge
constexpr float kCameraReach = 1200.0f;  // the main camera's far plane

// The layout's bounds sorted for the checks. The basin is kept apart from the land because an edge
// that meets it must be open, while any other outer edge needs a wall.
struct Bounds {
  std::vector<CityLayout::Area> land;  // the ground and the airfield
  CityLayout::Area basin;
  std::vector<CityLayout::Block> walls;
  std::vector<CityLayout::Block> harbourWalls;
  float floor = 0.0f;
};

Bounds BoundsOf(const CityLayout& city) {
  const nlohmann::json& bounds = city.json["bounds"];
  Bounds b;
  // Relies on the layout listing the basin as its last area: all areas are read as land, then the
  // last is moved out. The list must not be empty.
  for (const auto& area : bounds["areas"]) b.land.push_back(AreaOf(area));
  b.basin = b.land.back();
  b.land.pop_back();
  for (const auto& wall : bounds["walls"]) b.walls.push_back(BlockOf(wall));
  for (const auto& wall : city.json["harbour"]["walls"]) b.harbourWalls.push_back(BlockOf(wall));
  b.floor = bounds["floor"].get<float>();
  return b;
}

float Top(const CityLayout::Block& block) {
  return block.center.y + block.size.y / 2;
}

// Whether some wall covers the point in plan and its top reaches at least `above`. The wall's
// underside is not looked at.
bool UnderA(const std::vector<CityLayout::Block>& walls, glm::vec2 point, float above) {
  return std::any_of(walls.begin(), walls.end(), [&](const CityLayout::Block& wall) {
    return Top(wall) >= above && wall.footprint().Contains(point, 0.0f);
  });
}

bool InAny(const std::vector<CityLayout::Area>& areas, glm::vec2 point) {
  return std::any_of(areas.begin(), areas.end(),
                     [&](const CityLayout::Area& area) { return area.Contains(point, 0.0f); });
}

// Points just beside each edge of an area, `out` metres outside it (inside
// for a negative `out`), with the way out of the area.
template <class Visit>
void WalkEdges(const CityLayout::Area& area, float out, Visit visit) {
  // Starts half a step in, so no point falls on a corner: an edge from 0 to 10 is visited at 0.25,
  // 0.75 and so on to 9.75. An area's y is the world's z.
  for (float x = area.min.x + kStep / 2; x < area.max.x; x += kStep) {
    visit(glm::vec2(x, area.min.y - out), glm::vec2(0, -1));
    visit(glm::vec2(x, area.max.y + out), glm::vec2(0, 1));
  }
  for (float z = area.min.y + kStep / 2; z < area.max.y; z += kStep) {
    visit(glm::vec2(area.min.x - out, z), glm::vec2(-1, 0));
    visit(glm::vec2(area.max.x + out, z), glm::vec2(1, 0));
  }
}

class CityBoundsTest : public ::testing::TestWithParam<testing::CitySize> {
 protected:
  static const CityLayout& City() { return testing::LayoutOf(GetParam().streets); }
};

TEST_P(CityBoundsTest, LandEndsAtAWallOrOpensOntoTheQuay) {
  const Bounds b = BoundsOf(City());
  int quay = 0;
  for (const CityLayout::Area& land : b.land) {
    WalkEdges(land, kStep / 2, [&](glm::vec2 beside, glm::vec2) {
      // An edge shared with another land area is not an end of the land, so it needs no wall.
      if (InAny(b.land, beside)) return;
      if (b.basin.Contains(beside, 0.0f)) {
        ++quay;
        // On the quay even a wall that only reaches ground level counts as closing it.
        EXPECT_FALSE(UnderA(b.walls, beside, 0.0f)) << "a wall on the quay at " << beside.y;
        return;
      }
      // A failed ASSERT inside the lambda leaves only this visit; the walk goes on and reports the
      // other open points too.
      ASSERT_TRUE(UnderA(b.walls, beside, 1.5f))
          << "an open edge at " << beside.x << ", " << beside.y;
    });
  }
  // Each counted point stands for half a metre of edge, so more than 300 of them are needed.
  EXPECT_GT(quay * kStep, 150.0f) << "the quay is open along the water";
}

TEST_P(CityBoundsTest, TheBasinIsWalledInWhereNoLandMeetsIt) {
  const Bounds b = BoundsOf(City());
  const float ground = 0.0f;
  // The negative distance puts the points 0.25 m inside the basin; a step of 0.5 m along `out`
  // then lands 0.25 m outside it.
  WalkEdges(b.basin, -kStep / 2, [&](glm::vec2 inside, glm::vec2 out) {
    const glm::vec2 beyond = inside + out * kStep;
    // Land on either side of the edge closes the water in by itself, so only the remaining edge
    // needs a wall, either the harbour's own or one of the city's.
    if (InAny(b.land, inside) || InAny(b.land, beyond)) return;
    ASSERT_TRUE(UnderA(b.harbourWalls, inside, ground) || UnderA(b.walls, inside, ground))
        << "the water runs out at " << inside.x << ", " << inside.y;
  });
  const float bedTop = Top(BlockOf(City().json["harbour"]["bed"]));
  // The floor has to lie below the top of the bed, or a vehicle resting there would count as
  // fallen out of the world.
  EXPECT_LT(b.floor, bedTop) << "a taxi on the bed is still in the world";
}

// Walls stand outside the land; hills, which have no colliders, well
// beyond the walls, where no vehicle gets.
TEST_P(CityBoundsTest, WallsStandOutsideTheLandAndHillsFarBeyond) {
  const Bounds b = BoundsOf(City());
  for (const CityLayout::Block& wall : b.walls) {
    for (const CityLayout::Area& land : b.land) {
      // Shrinking the land by a centimetre lets a wall stand flush against it: land that ends at x
      // = 100 is tested to 99.99, so a wall starting at 100 passes.
      const CityLayout::Area inner{land.min + 0.01f, land.max - 0.01f, "", ""};
      EXPECT_FALSE(wall.Overlaps(inner)) << wall.center.x << ", " << wall.center.z;
    }
  }
  std::vector<CityLayout::Area> areas = b.land;
  areas.push_back(b.basin);
  const nlohmann::json& hills = City().json["bounds"]["hills"];
  // Without a minimum count, a layout with no hills would pass the loop below unchecked.
  EXPECT_GT(hills.size(), 20u);
  for (const auto& hill : hills) {
    const CityLayout::Block block = BlockOf(hill);
    for (const CityLayout::Area& area : areas) {
      // Widened by 20 m on every side, so a hill that comes nearer than that to the land or the
      // basin overlaps.
      const CityLayout::Area widened{area.min - 20.0f, area.max + 20.0f, "", ""};
      EXPECT_FALSE(block.Overlaps(widened)) << block.center.x << ", " << block.center.z;
    }
  }
}

// The country's tiles, as the template shows them (a plane is ten metres
// across at scale one).
std::vector<CityLayout::Area> CountryOf(const nlohmann::json& document) {
  std::vector<CityLayout::Area> tiles;
  for (const auto& group : document["object"]["children"]) {
    // Groups and parts are found by name. If none matches, the list stays empty, which the caller
    // has to check.
    if (group["name"] != "Bounds") continue;
    for (const auto& part : group["children"]) {
      if (part["name"] != "Country") continue;
      for (const auto& tile : part["children"]) {
        const glm::vec2 centre{tile["position"][0].get<float>(), tile["position"][2].get<float>()};
        // Half of ten metres is five, so a tile of scale 40 reaches 200 m either way from its
        // centre.
        const glm::vec2 half{tile["scale"][0].get<float>() * 5, tile["scale"][2].get<float>() * 5};
        tiles.push_back({centre - half, centre + half, "", ""});
      }
    }
  }
  return tiles;
}

TEST_P(CityBoundsTest, TheCountryRunsPastTheCamerasReachOnceOverAndBesideNoArea) {
  const Bounds b = BoundsOf(City());
  std::vector<CityLayout::Area> areas = b.land;
  areas.push_back(b.basin);
  const std::vector<CityLayout::Area> country = CountryOf(testing::TemplateOf(GetParam().streets));
  ASSERT_FALSE(country.empty());
  // Starts from a real area and grows to the box around all of them; the basin was just added, so
  // there is a first one.
  CityLayout::Area outline = areas.front();
  for (const auto& area : areas) {
    outline.min = glm::min(outline.min, area.min);
    outline.max = glm::max(outline.max, area.max);
  }
  constexpr float kGrid = 37.0f;  // off the whole metres that every edge lies on
  for (float x = outline.min.x - kCameraReach; x <= outline.max.x + kCameraReach; x += kGrid) {
    for (float z = outline.min.y - kCameraReach; z <= outline.max.y + kCameraReach; z += kGrid) {
      const glm::vec2 point{x, z};
      // Counts the tiles instead of asking for any, so that two overlapping tiles show up as well
      // as a gap.
      const auto tiles = std::count_if(country.begin(), country.end(), [&](const auto& tile) {
        return tile.Contains(point, 0.0f);
      });
      // Exactly one surface at each point: a city area and no tile gives 0 + 1, open country 1 +
      // 0. A gap gives 0, and a tile under an area or over another tile gives 2.
      ASSERT_EQ(tiles + (InAny(areas, point) ? 1 : 0), 1) << x << ", " << z;
    }
  }
}

TEST_P(CityBoundsTest, TheTemplatesCheckWatchesTheLayoutsAreasAndFloor) {
  const nlohmann::json& bounds = City().json["bounds"];
  const nlohmann::json* check = nullptr;
  for (const auto& group : testing::TemplateOf(GetParam().streets)["object"]["children"]) {
    if (group["name"] != "Bounds") continue;
    for (const auto& part : group["children"]) {
      // The pointer refers into the template's document, which must therefore outlive this loop.
      if (part["name"] == "WorldBounds") check = &part["components"][0];
    }
  }
  ASSERT_NE(check, nullptr);
  EXPECT_EQ((*check)["type"], "WorldBounds");
  EXPECT_EQ((*check)["floor"], bounds["floor"]);
  // The sizes must agree before the loop, which indexes both lists with the same k.
  ASSERT_EQ((*check)["areas"].size(), bounds["areas"].size());
  for (std::size_t k = 0; k < bounds["areas"].size(); ++k) {
    const CityLayout::Area area = AreaOf(bounds["areas"][k]);
    // Areas are matched by position in the list, each as four numbers: least x, least z, greatest
    // x, greatest z.
    const nlohmann::json& watched = (*check)["areas"][k];
    EXPECT_EQ(glm::vec4(watched[0], watched[1], watched[2], watched[3]),
              glm::vec4(area.min.x, area.min.y, area.max.x, area.max.y));
  }
}

INSTANTIATE_TEST_SUITE_P(Cities, CityBoundsTest, ::testing::ValuesIn(testing::kCitySizes),
                         testing::CitySizeName);

}  // namespace
}  // namespace curbside
