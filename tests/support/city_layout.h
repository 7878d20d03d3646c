// The generated city as tests read it: assets/city/layout.json, loaded once,
// or the layout of another city the generator makes.
#pragma once

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/json/json_document.h"
#include "game/level/road_network.h"

namespace curbside::testing {

// A city layout held in plain structs, filled by Parse in city_layout_detail from JSON text;
// TheCity shares one copy read from disk, while Parse can be called directly for another layout.
// Ground positions are glm::vec2 values whose y is the world's z, so Area::max.y is compared with
// Block::center.z.
struct CityLayout {
  struct Place {
    glm::vec3 position{0.0f};
    float yaw = 0.0f;
    std::string street;
    int node = -1;
    // The yaw is in degrees and turns about the vertical axis: 0 gives (0, 0, -1) and 90 gives
    // (-1, 0, 0).
    glm::vec3 forward() const {
      const float radians = glm::radians(yaw);
      return {-std::sin(radians), 0.0f, -std::cos(radians)};
    }
  };
  struct Parking {
    Place pickUp;
    Place dropOff;
    std::vector<glm::vec3> passengers;
  };
  struct Area {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    std::string kind;
    std::string street;
    // Edges count as inside, and the slack widens the rectangle on all four sides, so rounding
    // cannot push a point on the border out.
    bool Contains(glm::vec2 p, float slack = 1e-3f) const {
      return p.x >= min.x - slack && p.x <= max.x + slack && p.y >= min.y - slack &&
             p.y <= max.y + slack;
    }
  };
  struct Block {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};
    glm::vec4 color{0.0f};
    // Its footprint overlaps the area (touching edges do not count).
    bool Overlaps(const Area& area) const {
      // Strict comparisons keep neighbours that only touch apart: a block centred at x = 5 with
      // size 2 starts at 4, which does not overlap an area ending at 4. Height plays no part.
      return center.x - size.x / 2 < area.max.x && center.x + size.x / 2 > area.min.x &&
             center.z - size.z / 2 < area.max.y && center.z + size.z / 2 > area.min.y;
    }
    Area footprint() const {
      return {{center.x - size.x / 2, center.z - size.z / 2},
              {center.x + size.x / 2, center.z + size.z / 2},
              "",
              ""};
    }
  };

  // The whole parsed document stays here, so a test can also read fields that have no member of
  // their own.
  nlohmann::json json;
  Area ground;
  Area reserved;
  std::vector<Area> roads;
  std::vector<Block> pavements;
  std::vector<Block> buildings;
  std::vector<Place> spawns;
  std::vector<Parking> parking;
  std::vector<glm::vec3> nodes;
  std::vector<LaneEdge> edges;

  // Contains runs with its default slack, so a point on the seam between two adjoining roads is on
  // the road.
  bool OnRoad(glm::vec2 point) const {
    for (const Area& road : roads) {
      if (road.Contains(point)) return true;
    }
    return false;
  }
  // Builds a new network at each call; keep the result when asking it several things.
  RoadNetwork Network() const { return RoadNetwork(nodes, edges); }
};

namespace city_layout_detail {
inline glm::vec2 Vec2(const nlohmann::json& v) {
  return {v[0].get<float>(), v[1].get<float>()};
}
inline glm::vec3 Vec3(const nlohmann::json& v) {
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}
// An area without a kind or street gets empty strings, whereas min and max have no fallback.
inline CityLayout::Area AreaOf(const nlohmann::json& v) {
  return {Vec2(v["min"]), Vec2(v["max"]), v.value("kind", ""), v.value("street", "")};
}
inline CityLayout::Place PlaceOf(const nlohmann::json& v) {
  return {Vec3(v["position"]), v["yaw"].get<float>(), v["street"].get<std::string>(),
          v["node"].get<int>()};
}
inline CityLayout::Block BlockOf(const nlohmann::json& v) {
  CityLayout::Block block{Vec3(v["center"]), Vec3(v["size"]), glm::vec4(0.0f)};
  // The colour is optional: without one the block keeps all zeros, alpha included.
  if (v.contains("color")) {
    for (int c = 0; c < 4; ++c)
      block.color[c] = v["color"][static_cast<std::size_t>(c)].get<float>();
  }
  return block;
}

inline CityLayout Parse(const std::string& text) {
  CityLayout city;
  city.json = detail::ParseJson(text, false);
  const nlohmann::json& j = city.json;
  city.ground = AreaOf(j["ground"]);
  city.reserved = AreaOf(j["reserved"]);
  for (const auto& road : j["roads"]) city.roads.push_back(AreaOf(road));
  for (const auto& box : j["pavements"]) city.pavements.push_back(BlockOf(box));
  for (const auto& box : j["buildings"]) city.buildings.push_back(BlockOf(box));
  for (const auto& spawn : j["spawnPoints"]) city.spawns.push_back(PlaceOf(spawn));
  for (const auto& point : j["parkingPoints"]) {
    CityLayout::Parking parking{PlaceOf(point["pickUp"]), PlaceOf(point["dropOff"]), {}};
    for (const auto& spot : point["passengers"]) parking.passengers.push_back(Vec3(spot));
    city.parking.push_back(parking);
  }
  // Nodes keep the order of the JSON array, so an index into that array also fits this vector.
  for (const auto& node : j["graph"]["nodes"]) city.nodes.push_back(Vec3(node));
  for (const auto& edge : j["graph"]["edges"]) {
    city.edges.push_back({edge[0].get<int>(), edge[1].get<int>()});
  }
  return city;
}

inline CityLayout Load() {
  std::ifstream file(CURBSIDE_ASSET_DIR "/city/layout.json", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return Parse(text.str());
}
}  // namespace city_layout_detail

inline const CityLayout& TheCity() {
  // Read at the first call and kept until the program ends, so all callers share one read-only
  // city.
  static const CityLayout city = city_layout_detail::Load();
  return city;
}

}  // namespace curbside::testing
