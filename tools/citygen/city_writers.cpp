#include "tools/citygen/city_writers.h"

#include "tools/citygen/airfield.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include "tools/citygen/json_format.h"
#include "tools/citygen/scene_json.h"
#include "tools/common/city_models.h"
#include "tools/modelgen/passenger.h"

namespace citygen {

namespace {

constexpr double kFigureHeight = 1.7;  // a waiting passenger's collider

Json RectJson(const Rect& rect) {
  return {{"min", Array(rect.min)}, {"max", Array(rect.max)}};
}

Json PlaceJson(const LanePlace& place) {
  return {{"position", Array(place.position)},
          {"yaw", place.yaw},
          {"street", place.street},
          {"node", place.node}};
}

Json GraphNodes(const LaneGraph& graph) {
  Json nodes = Json::array();
  for (const glm::dvec3& node : graph.nodes) nodes.push_back(Array(node));
  return nodes;
}

Json GraphEdges(const LaneGraph& graph) {
  Json edges = Json::array();
  for (const auto& edge : graph.edges) edges.push_back(Json::array({edge[0], edge[1]}));
  return edges;
}

Json BoxJson(const Box& box) {
  return {{"center", Array(box.center)}, {"size", Array(box.size)}};
}

Json HarbourLayout(const Harbour& harbour) {
  Json layout = {{"pier", BoxJson(harbour.pier)},
                 {"water", BoxJson(harbour.water)},
                 {"bed", BoxJson(harbour.bed)}};
  for (const RoadPiece& road : harbour.roads) {
    Json piece = RectJson(road.area);
    piece["kind"] = road.kind;
    piece["street"] = road.street;
    layout["roads"].push_back(piece);
  }
  for (const Box& wall : harbour.walls) layout["walls"].push_back(BoxJson(wall));
  return layout;
}

// An area as the bounds component reads it: [min x, min z, max x, max z].
Json AreaArray(const Rect& rect) {
  return Json::array({rect.min.x, rect.min.y, rect.max.x, rect.max.y});
}

Json BoundsLayout(const Bounds& bounds) {
  Json layout = {{"floor", bounds.floor}, {"areas", Json::array()}, {"walls", Json::array()}};
  for (const Rect& area : bounds.areas) layout["areas"].push_back(RectJson(area));
  for (const Box& wall : bounds.walls) layout["walls"].push_back(BoxJson(wall));
  for (const Box& hill : bounds.hills) layout["hills"].push_back(BoxJson(hill));
  return layout;
}

Json LayoutDocument(const City& city) {
  Json layout;
  layout["about"] =
      "The city of every level, made by tools/citygen; regenerate, do not edit. Right-handed, +y "
      "up, -z north, metres; traffic keeps right. Rectangles are [x, z].";
  layout["seed"] = city.seed;
  layout["ground"] = RectJson(city.ground);
  layout["reserved"] = RectJson(city.reserved);
  layout["reserved"]["side"] = "east";
  layout["reserved"]["for"] = "harbour, river edge and airfield";
  layout["lanes"] = {{"width", Dimensions::kLaneWidth},
                     {"crossingHalf", Dimensions::kCrossingHalf},
                     {"pavementWidth", Dimensions::kPavementWidth},
                     {"pavementHeight", Dimensions::kPavementHeight}};
  for (const Street& street : city.streets) {
    layout["streets"].push_back({{"name", street.name},
                                 {"runs", street.northSouth ? "north-south" : "east-west"},
                                 {street.northSouth ? "x" : "z", street.at}});
  }
  for (const RoadPiece& road : city.roads) {
    Json piece = RectJson(road.area);
    piece["kind"] = road.kind;
    piece["street"] = road.street;
    layout["roads"].push_back(piece);
  }
  for (const Box& box : city.pavements) {
    layout["pavements"].push_back({{"center", Array(box.center)}, {"size", Array(box.size)}});
  }
  for (const Box& box : city.buildings) {
    layout["buildings"].push_back({{"center", Array(box.center)},
                                   {"size", Array(box.size)},
                                   {"color", Array(box.color)},
                                   {"facade", box.facade}});
  }
  for (const Box& box : city.kerbs) layout["kerbs"].push_back(BoxJson(box));
  for (const Paint& paint : city.paint) {
    layout["paint"].push_back({{"mesh", paint.mesh},
                               {"position", Array(paint.position)},
                               {"yaw", paint.yaw},
                               {"extent", Array(paint.extent)}});
  }
  for (const LampPost& lamp : city.lampPosts) layout["lampPosts"].push_back(Array(lamp.base));
  for (const Tree& tree : city.trees) {
    layout["trees"].push_back(
        {{"base", Array(tree.base)}, {"height", tree.height}, {"crown", tree.crown}});
  }
  for (const LanePlace& spawn : city.spawnPoints) layout["spawnPoints"].push_back(PlaceJson(spawn));
  for (const ParkingPoint& point : city.parkingPoints) {
    Json passengers = Json::array();
    for (const glm::dvec3& spot : point.passengers) passengers.push_back(Array(spot));
    layout["parkingPoints"].push_back({{"pickUp", PlaceJson(point.pickUp)},
                                       {"dropOff", PlaceJson(point.dropOff)},
                                       {"passengers", passengers}});
  }
  layout["graph"] = {{"nodes", GraphNodes(city.graph)}, {"edges", GraphEdges(city.graph)}};
  layout["harbour"] = HarbourLayout(city.harbour);
  layout["bounds"] = BoundsLayout(city.bounds);
  return layout;
}

// A child's placement inside a scaled parent, so that it shows at a world
// position and size of its own.
Json ChildOfScaled(const std::string& name, glm::dvec3 parentPosition, glm::dvec3 parentScale,
                   glm::dvec3 position, glm::dvec3 size, Json components) {
  return Object(name, Round3((position - parentPosition) / parentScale), Round3(size / parentScale),
                std::move(components));
}

// Object names are path steps, so a crossing "NS1/EW2" is called "NS1xEW2".
std::string ObjectName(std::string name) {
  std::replace(name.begin(), name.end(), '/', 'x');
  return name;
}

glm::dvec4 RoadColour(const std::string& kind) {
  if (kind == "crossing") return {0.27, 0.27, 0.29, 1.0};
  if (kind == "quay") return {0.62, 0.6, 0.56, 1.0};
  return {0.22, 0.22, 0.24, 1.0};
}

Json RoadObjects(const std::vector<RoadPiece>& pieces) {
  constexpr double kThickness = 0.02;  // drawn just above the ground, which carries the wheels
  Json roads = Json::array();
  for (const RoadPiece& road : pieces) {
    const glm::dvec2 centre = (road.area.min + road.area.max) * 0.5;
    const glm::dvec2 size = road.area.max - road.area.min;
    roads.push_back(Object(ObjectName(road.street), {centre.x, kThickness * 0.5, centre.y},
                           {size.x, kThickness, size.y},
                           {StaticRenderer("box", RoadColour(road.kind), false)}));
  }
  return roads;
}

Json BoxObjects(const std::vector<Box>& boxes, const std::string& name) {
  Json objects = Json::array();
  int number = 0;
  for (const Box& box : boxes) {
    objects.push_back(Object(name + std::to_string(++number), box.center, box.size,
                             {Collider(), StaticRenderer("box", box.color)}));
  }
  return objects;
}

// The walls are the solid box, which alone casts the building's shadow;
// the facade over them, at the box's own scale, draws the windows, doors
// and roof, so that the shadow pass stays as cheap as the walls.
Json BuildingObjects(const std::vector<Box>& buildings) {
  Json objects = BoxObjects(buildings, "Building");
  for (std::size_t k = 0; k < buildings.size(); ++k) {
    const Box& building = buildings[k];
    objects[k]["children"] =
        Json::array({Object("Facade", glm::dvec3(0.0), glm::dvec3(1.0),
                            {StaticRenderer(building.facade.c_str(), building.color, false)})});
  }
  return objects;
}

// Drawn only: nothing the wheels or the sensor ray meet.
Json KerbObjects(const std::vector<Box>& kerbs) {
  Json objects = Json::array();
  for (const Box& kerb : kerbs) {
    objects.push_back(
        Object("Kerb", kerb.center, kerb.size, {StaticRenderer("box", kerb.color, false)}));
  }
  return objects;
}

Json PaintObjects(const std::vector<Paint>& paint) {
  constexpr glm::dvec4 kWhite{1.0};
  Json objects = Json::array();
  for (const Paint& mark : paint) {
    Json object =
        Object(mark.mesh == citymodels::kLaneDashes ? "Dashes" : "Zebra", mark.position,
               {1.0, 1.0, mark.length}, {StaticRenderer(mark.mesh.c_str(), kWhite, false)});
    object["rotation"] = Rotation(mark.yaw);
    objects.push_back(object);
  }
  return objects;
}

// The sky over everything a player can see: a round dome out past the
// hills, low enough that the camera's far plane, from anywhere in the
// city, cuts at most its lowest band, which is the colour the camera clears
// to. It turns slowly, so that its clouds drift; moving, it is drawn after
// the city's static batches, and the depth test spares the shading of the
// sky behind the buildings.
Json SkyObject(const Bounds& bounds) {
  constexpr double kBeyondTheAreas = 420.0;
  constexpr double kHeight = 420.0;
  constexpr double kDegreesASecond = 0.4;
  Rect all = bounds.areas.front();
  for (const Rect& area : bounds.areas) {
    all.min = glm::min(all.min, area.min);
    all.max = glm::max(all.max, area.max);
  }
  const glm::dvec2 centre = (all.min + all.max) * 0.5;
  const glm::dvec2 half = (all.max - all.min) * 0.5;
  const double radius = std::max(half.x, half.y) + kBeyondTheAreas;
  return Object("Sky", {centre.x, 0.0, centre.y}, {radius, kHeight, radius},
                {Renderer(citymodels::kSkyDome, glm::dvec4(1.0), false),
                 {{"type", "ObjectRotation"}, {"speed", kDegreesASecond}, {"y", true}}});
}

Json DecorationObjects(const City& city) {
  Json decoration = Json::array();
  const glm::dvec3 poleSize{0.16, 5.5, 0.16};
  for (const LampPost& lamp : city.lampPosts) {
    const glm::dvec3 pole = lamp.base + glm::dvec3(0.0, poleSize.y * 0.5, 0.0);
    Json object = Object("LampPost", pole, TallScale(poleSize),
                         {TallCollider(), StaticRenderer("cylinder", {0.30, 0.30, 0.32, 1.0})});
    object["children"] = Json::array({ChildOfScaled(
        "Light", pole, TallScale(poleSize), lamp.base + glm::dvec3(0.0, poleSize.y + 0.1, 0.0),
        glm::dvec3(0.5), {StaticRenderer("sphere", {1.0, 0.93, 0.7, 1.0}, false)})});
    decoration.push_back(object);
  }
  for (const Tree& tree : city.trees) {
    const glm::dvec3 trunkSize{0.4, tree.height * 0.55, 0.4};
    const glm::dvec3 trunk = tree.base + glm::dvec3(0.0, trunkSize.y * 0.5, 0.0);
    Json object = Object("Tree", trunk, TallScale(trunkSize),
                         {TallCollider(), StaticRenderer("cylinder", {0.40, 0.28, 0.18, 1.0})});
    const glm::dvec3 crown = tree.base + glm::dvec3(0.0, tree.height - tree.crown * 0.5, 0.0);
    Json crownObject =
        ChildOfScaled("Crown", trunk, TallScale(trunkSize), crown, glm::dvec3(tree.crown),
                      {StaticRenderer("sphere", {0.24, 0.50, 0.22, 1.0})});
    object["children"] = Json::array({crownObject});
    decoration.push_back(object);
  }
  return decoration;
}

Json SpawnObjects(const City& city) {
  Json spawns = Json::array();
  int number = 0;
  for (const LanePlace& spawn : city.spawnPoints) {
    spawns.push_back({{"name", "Spawn" + std::to_string(++number)},
                      {"position", Array(spawn.position)},
                      {"rotation", Rotation(spawn.yaw)}});
  }
  return spawns;
}

// A marker lies flat on its lane; its collider object faces the way the
// vehicle must stand on it.
Json Marker(const char* name, const char* tag, const LanePlace& place, glm::dvec3 origin,
            glm::dvec4 color, bool active) {
  Json slab = Object(tag, {0.0, 0.025, 0.0}, {3.0, 0.05, 6.0},
                     {Collider(true), Renderer("box", color, false)}, tag);
  return {{"name", name},
          {"active", active},
          {"position", Array(place.position - origin)},
          {"rotation", Rotation(place.yaw)},
          {"children", Json::array({slab})}};
}

// A waiting figure: carried along its walking path as a kinematic body,
// standing idle until its vehicle has parked. It faces the road, and
// `look` picks one of the passenger models, their feet on the pavement.
Json PassengerFigure(int number, std::size_t look, glm::dvec3 position, double facing) {
  const Json animator = {
      {"type", "Animator"},
      {"states",
       Json::array({{{"name", "Idle"}, {"length", 2.0}}, {{"name", "Walk"}, {"length", 0.8}}})},
      {"transitions",
       Json::array(
           {{{"from", "Idle"}, {"to", "Walk"}, {"parameter", "IsParked"}, {"value", true}},
            {{"from", "Walk"}, {"to", "Idle"}, {"parameter", "IsParked"}, {"value", false}}})}};
  const Json body = {{"type", "Rigidbody"}, {"mass", 70}, {"isKinematic", true}};
  Json figure =
      Object("Passenger" + std::to_string(number), position, glm::dvec3(1.0),
             Json::array({body, BoxCollider({0.5, kFigureHeight, 0.5}, {0, 0, 0}), animator}),
             "Passengers");
  figure["rotation"] = Rotation(facing);
  const std::vector<modelgen::PassengerLook>& looks = modelgen::PassengerLooks();
  const std::string& file = looks[look % looks.size()].file;
  const Json model = {{"type", "MeshRenderer"},
                      {"mesh", file.substr(0, file.rfind('.'))},
                      {"color", Json::array({1, 1, 1, 1})},
                      {"castShadows", true}};
  figure["children"] = Json::array(
      {Object("Body", {0, -0.5 * kFigureHeight, 0}, glm::dvec3(1.0), Json::array({model}))});
  return figure;
}

Json ParkingObjects(const City& city) {
  Json points = Json::array();
  int number = 0;
  for (const ParkingPoint& point : city.parkingPoints) {
    const glm::dvec3 origin = point.pickUp.position;
    Json passengers = Json::array();
    // Neighbours at a stop never share a look, and the looks turn over
    // from stop to stop.
    for (std::size_t k = 0; k < point.passengers.size(); ++k) {
      passengers.push_back(PassengerFigure(
          static_cast<int>(k) + 1, 2 * static_cast<std::size_t>(number) + k,
          Round3(point.passengers[k] - origin + glm::dvec3(0.0, 0.5 * kFigureHeight, 0.0)),
          point.pickUp.yaw + 90.0));
    }
    points.push_back(
        {{"name", "Parking" + std::to_string(++number)},
         {"position", Array(origin)},
         {"children",
          Json::array(
              {Marker("PickUp", "StartPoint", point.pickUp, origin, {1.0, 0.82, 0.1, 0.9}, true),
               Marker("DropOff", "EndPoint", point.dropOff, origin, {0.2, 0.85, 0.3, 0.9}, false),
               Group("Passengers", passengers)})}});
  }
  return points;
}

// A few things that move for the eye alone: signs turning on shop roofs,
// weather vanes spinning and balloons bobbing over the trees.
Json OrnamentObjects(const City& city) {
  constexpr std::size_t kEvery = 9;
  Json ornaments = Json::array();
  for (std::size_t k = 0; k < city.buildings.size(); k += kEvery) {
    const Box& shop = city.buildings[k];
    const glm::dvec3 roof = shop.center + glm::dvec3(0.0, shop.size.y * 0.5, 0.0);
    if ((k / kEvery) % 2 == 0) {
      Json sign = Object("ShopSign", Round3(roof + glm::dvec3(0.0, 1.2, 0.0)), {3.0, 1.2, 0.15},
                         {Renderer("box", {0.95, 0.3, 0.2, 1.0}),
                          {{"type", "ObjectRotation"}, {"speed", 40}, {"y", true}}});
      ornaments.push_back(sign);
    } else {
      Json vane =
          Object("WeatherVane", Round3(roof + glm::dvec3(0.0, 0.8, 0.0)), {1.6, 0.1, 0.3},
                 {Renderer("box", {0.85, 0.85, 0.9, 1.0}),
                  {{"type", "AxisRotator"}, {"Axis", Json::array({0, 90, 0})}, {"smooth", 1}}});
      ornaments.push_back(vane);
    }
  }
  for (std::size_t k = 0; k < city.trees.size(); k += kEvery) {
    const Tree& tree = city.trees[k];
    const double height = tree.height + 2.0;
    Json balloon =
        Object("Balloon", Round3(tree.base + glm::dvec3(0.0, height, 0.0)), glm::dvec3(1.2),
               {Renderer("sphere", {0.95, 0.2, 0.5, 1.0}),
                {{"type", "VerticalRotation"},
                 {"axis", "y"},
                 {"value", Round3(height + 1.5)},
                 {"time", 2.5},
                 {"delay", 0},
                 {"easeType", "easeInOutSine"}}});
    ornaments.push_back(balloon);
  }
  return ornaments;
}

// The ground's edges and every road's, in order and once each, along x or z.
std::vector<double> Cuts(const City& city, int axis) {
  std::vector<double> cuts = {city.ground.min[axis], city.ground.max[axis]};
  for (const RoadPiece& road : city.roads) {
    cuts.push_back(road.area.min[axis]);
    cuts.push_back(road.area.max[axis]);
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  return cuts;
}

bool UnderRoad(const City& city, glm::dvec2 point) {
  return std::any_of(city.roads.begin(), city.roads.end(), [&](const RoadPiece& road) {
    return point.x > road.area.min.x && point.x < road.area.max.x && point.y > road.area.min.y &&
           point.y < road.area.max.y;
  });
}

// Lawns in a few greens, so that the ground is not one flat colour.
glm::dvec4 GrassColour(std::size_t index) {
  static constexpr std::array<glm::dvec4, 4> kGreens{{{0.36, 0.52, 0.30, 1.0},
                                                      {0.33, 0.49, 0.27, 1.0},
                                                      {0.40, 0.55, 0.31, 1.0},
                                                      {0.35, 0.50, 0.33, 1.0}}};
  return kGreens[index % kGreens.size()];
}

// The ground's surface where no road lies, as flat tiles, so that no
// pixel of a street is drawn twice; the collider under it all stays whole.
Json GroundTiles(const City& city) {
  const std::vector<double> xs = Cuts(city, 0);
  const std::vector<double> zs = Cuts(city, 1);
  Json tiles = Json::array();
  for (std::size_t row = 0; row + 1 < zs.size(); ++row) {
    const double z0 = zs[row];
    const double z1 = zs[row + 1];
    std::size_t column = 0;
    while (column + 1 < xs.size()) {
      if (UnderRoad(city, {(xs[column] + xs[column + 1]) * 0.5, (z0 + z1) * 0.5})) {
        ++column;
        continue;
      }
      // Neighbours along the row merge into one tile.
      const double x0 = xs[column];
      while (column + 1 < xs.size() &&
             !UnderRoad(city, {(xs[column] + xs[column + 1]) * 0.5, (z0 + z1) * 0.5})) {
        ++column;
      }
      const double x1 = xs[column];
      constexpr double kPlaneSide = 10.0;
      tiles.push_back(Object("Tile" + std::to_string(tiles.size() + 1),
                             {(x0 + x1) * 0.5, 0.0, (z0 + z1) * 0.5},
                             {(x1 - x0) / kPlaneSide, 1.0, (z1 - z0) / kPlaneSide},
                             {StaticRenderer("plane", GrassColour(row * 7 + column), false)}));
    }
  }
  return tiles;
}

// The water is a trigger: the vehicle sinks through it onto the bed, and
// its WaterHazard opens the rescue offer.
Json HarbourObject(const Harbour& harbour) {
  const auto solid = [](const char* name, const Box& box) {
    return Object(name, box.center, box.size, {Collider(), StaticRenderer("box", box.color)});
  };
  Json water = Object("Water", harbour.water.center, harbour.water.size,
                      {Collider(true),
                       StaticRenderer("box", harbour.water.color, false),
                       {{"type", "WaterHazard"}}});
  Json walls = Json::array();
  for (const Box& wall : harbour.walls) walls.push_back(solid("Wall", wall));
  return Group("Harbour",
               Json::array({Group("Roads", RoadObjects(harbour.roads)), solid("Pier", harbour.pier),
                            water, solid("Bed", harbour.bed), Group("Walls", walls)}));
}

// The ground carries the wheels and the markers lying on it; its collider
// comes in pieces no wider than the shipped city's, since a ray against a
// box much wider than that now and then hits the box, not the marker (5 cm
// thick) on it, and the vehicle's sensor looks for the marker so.
Json GroundObjects(const City& city) {
  constexpr double kWidestPiece = 480.0;
  const glm::dvec2 size = city.ground.max - city.ground.min;
  const int pieces = static_cast<int>(std::ceil(std::max(size.x, size.y) / kWidestPiece));
  const glm::dvec2 piece = size / static_cast<double>(pieces);
  Json ground = Json::array();
  for (int i = 0; i < pieces; ++i) {
    for (int j = 0; j < pieces; ++j) {
      const glm::dvec2 centre = city.ground.min + piece * (glm::dvec2(i, j) + 0.5);
      ground.push_back(Object("Ground", {centre.x, -0.5, centre.y}, {piece.x, 1.0, piece.y},
                              {Collider()}, "Terr"));
    }
  }
  return ground;
}

// The walls that keep vehicles in, the country beyond them and the check
// that a vehicle has not left the world all the same.
Json BoundsObjects(const Bounds& bounds) {
  Json country = Json::array();
  for (const Rect& land : bounds.country) {
    constexpr double kPlaneSide = 10.0;
    const glm::dvec2 centre = (land.min + land.max) * 0.5;
    const glm::dvec2 size = (land.max - land.min) / kPlaneSide;
    country.push_back(Object("Country", {centre.x, 0.0, centre.y}, {size.x, 1.0, size.y},
                             {StaticRenderer("plane", {0.42, 0.54, 0.31, 1.0}, false)}));
  }
  Json hills = Json::array();
  for (const Box& hill : bounds.hills) {
    hills.push_back(
        Object("Hill", hill.center, hill.size, {StaticRenderer("sphere", hill.color, false)}));
  }
  Json areas = Json::array();
  for (const Rect& area : bounds.areas) areas.push_back(AreaArray(area));
  Json check = {
      {"name", "WorldBounds"},
      {"components",
       Json::array({{{"type", "WorldBounds"}, {"areas", areas}, {"floor", bounds.floor}}})}};
  return Group("Bounds", Json::array({Group("Walls", BoxObjects(bounds.walls, "Wall")),
                                      Group("Country", country), Group("Hills", hills), check}));
}

Json TemplateDocument(const City& city) {
  Json roadGraph = {{"name", "RoadGraph"},
                    {"components", Json::array({{{"type", "RoadGraph"},
                                                 {"nodes", GraphNodes(city.graph)},
                                                 {"edges", GraphEdges(city.graph)}}})}};
  const Json above = Json::array(
      {Group("GroundTiles", GroundTiles(city)), Group("Roads", RoadObjects(city.roads)),
       Group("Pavements", BoxObjects(city.pavements, "Pavement")),
       Group("Kerbs", KerbObjects(city.kerbs)), Group("Paint", PaintObjects(city.paint)),
       Group("Buildings", BuildingObjects(city.buildings)),
       Group("Decoration", DecorationObjects(city)), Group("Ornaments", OrnamentObjects(city)),
       Group("SpawnPoints", SpawnObjects(city)), Group("ParkingPoints", ParkingObjects(city)),
       roadGraph, HarbourObject(city.harbour), AirfieldObjects(city), GarageGateObjects(city),
       BoundsObjects(city.bounds), SkyObject(city.bounds)});
  Json children = GroundObjects(city);
  children.insert(children.end(), above.begin(), above.end());
  return {{"object", Group("City", children)}};
}

}  // namespace

std::string LayoutJson(const City& city) {
  return FormatJson(LayoutDocument(city)) + "\n";
}

std::string TemplateJson(const City& city) {
  return "// The city of every level, made by tools/citygen; regenerate, do not edit.\n" +
         FormatJson(TemplateDocument(city)) + "\n";
}

}  // namespace citygen
