// The city that every level is played in, as plain data: a grid of
// two-way streets with crossings, pavements, buildings, decoration, the
// places where vehicles start and passengers wait, and the lane graph the
// autopilot drives on. GenerateCity() always builds the same city for the
// same options; the defaults are the shipped city, and larger grids serve
// the benchmarks.
//
// Frame: right-handed, +y up, -z forward ("north"), metres. Traffic keeps
// to the right. The east side (+x) beyond the city is left empty for the
// harbour, river edge and airfield district.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "tools/citygen/city_grid.h"

namespace citygen {

// An axis-aligned rectangle on the ground: x and z.
struct Rect {
  glm::dvec2 min{0.0};
  glm::dvec2 max{0.0};
};

struct Box {
  glm::dvec3 center{0.0};
  glm::dvec3 size{1.0};
  glm::dvec4 color{1.0};
  // A building's windows, doors and roof: a model scaled to the box, drawn
  // over its walls and casting no shadow of its own.
  std::string facade{};  // none but on buildings
};

// Paint on a road, drawn only: a model turned to the road's direction and,
// for the centre dashes, stretched along it.
struct Paint {
  std::string mesh;
  glm::dvec3 position{0.0};
  double yaw = 0.0;        // degrees about +y; 0 runs along z
  double length = 1.0;     // the model's z scale
  glm::dvec2 extent{0.0};  // metres across and along the road, for tests
};

// A street is a straight line of road across the city: "NS" streets run
// north-south at a fixed x, "EW" streets east-west at a fixed z.
struct Street {
  std::string name;
  bool northSouth = true;
  double at = 0.0;
};

struct RoadPiece {
  std::string kind;    // "segment" or "crossing"
  std::string street;  // a segment's street; a crossing's two streets "NS1/EW2"
  Rect area;
};

// A place on a lane: where a vehicle stands, facing the way traffic flows.
struct LanePlace {
  glm::dvec3 position{0.0};
  double yaw = 0.0;  // degrees about +y; 0 faces -z
  std::string street;
  int node = -1;  // the lane graph node at this place
};

struct ParkingPoint {
  LanePlace pickUp;
  LanePlace dropOff;
  std::array<glm::dvec3, 3> passengers{};  // standing places on the pavement
};

struct Tree {
  glm::dvec3 base{0.0};
  double height = 6.0;
  double crown = 4.0;  // crown diameter
};

struct LampPost {
  glm::dvec3 base{0.0};
};

struct LaneGraph {
  std::vector<glm::dvec3> nodes;
  std::vector<std::array<int, 2>> edges;  // directed: from, to
};

// The harbour on the north half of the east side, beyond the ground's edge:
// a quay road joined to the ends of the harbour's east-west streets, with
// an open edge over the water and a pier at their middle street; the water
// is walled in on its other sides above a bed the vehicle comes to rest
// on. None of it is on the lane graph, so the autopilot keeps away.
struct Harbour {
  std::vector<RoadPiece> roads;  // the spurs, the quay road and the quay's edge
  Box pier;                      // a solid deck at road level
  Box water;                     // the basin's water, from its surface down to the bed
  Box bed;
  std::vector<Box> walls;
};

// Where a vehicle may be: the city's ground, the airfield's and the harbour
// basin, walled in where land meets nothing (the quay's edge over the water
// stays open), and the open country beyond the walls that runs on to the
// horizon. A vehicle anywhere else, or lower than the floor, has left the
// world.
struct Bounds {
  std::vector<Rect> areas;  // the ground, the airfield and the basin
  double floor = 0.0;       // below the harbour's bed
  std::vector<Box> walls;
  std::vector<Rect> country;  // flat land around the areas, out past the far plane
  std::vector<Box> hills;     // on the country, far off
};

struct City {
  std::uint32_t seed = 0;
  Grid grid;
  Districts districts;
  Rect ground;
  Rect reserved;  // left free for the harbour, river edge and airfield
  std::vector<Street> streets;
  std::vector<RoadPiece> roads;
  std::vector<Box> pavements;
  std::vector<Box> kerbs;  // a strip of kerb stones along each pavement's road edge, drawn only
  std::vector<Paint> paint;
  std::vector<Box> buildings;
  std::vector<LampPost> lampPosts;
  std::vector<Tree> trees;
  std::vector<LanePlace> spawnPoints;
  std::vector<ParkingPoint> parkingPoints;
  LaneGraph graph;
  Harbour harbour;
  Bounds bounds;
};

constexpr int kSpawnPoints = 15;
constexpr int kParkingPoints = 16;

// Throws std::invalid_argument, with one line, on options the city cannot
// be built to.
City GenerateCity(const CityOptions& options = {});

}  // namespace citygen
