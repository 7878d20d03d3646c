#include "tools/citygen/city_writers.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace citygen {

namespace {

using Json = nlohmann::ordered_json;
constexpr std::size_t kLineWidth = 100;
constexpr std::size_t kLeafObjectWidth = 400;

double Round3(double value) {
  return std::round(value * 1000.0) / 1000.0;
}
glm::dvec3 Round3(glm::dvec3 v) {
  return {Round3(v.x), Round3(v.y), Round3(v.z)};
}

Json Array(glm::dvec2 v) {
  return Json::array({v.x, v.y});
}
Json Array(glm::dvec3 v) {
  return Json::array({v.x, v.y, v.z});
}
Json Array(glm::dvec4 v) {
  return Json::array({v.x, v.y, v.z, v.w});
}

bool IsFlat(const Json& value) {
  if (!value.is_structured()) return true;
  return value.is_array() &&
         std::all_of(value.begin(), value.end(), [](const Json& e) { return !e.is_structured(); });
}

std::string Spaces(std::size_t count) {
  return std::string(count, ' ');
}

// A scene object without children: one line per building or road piece.
bool IsLeafObject(const Json& value) {
  return value.is_object() && value.contains("name") && !value.contains("children");
}

// JSON that reads well and diffs well: a value that fits on its line, and a
// leaf scene object, stays on one line; a long list of small arrays (points,
// edges) is packed into lines; anything else opens one element per line.
std::string Format(const Json& value, std::size_t indent) {
  std::string compact = value.dump();
  if (!value.is_structured() || indent + compact.size() <= kLineWidth ||
      (IsLeafObject(value) && compact.size() <= kLeafObjectWidth)) {
    return compact;
  }
  const std::string inner = Spaces(indent + 2);
  std::string text;
  if (value.is_array() && std::all_of(value.begin(), value.end(), IsFlat)) {
    text = "[\n" + inner;
    std::size_t column = inner.size();
    for (std::size_t i = 0; i < value.size(); ++i) {
      std::string item = value[i].dump() + (i + 1 < value.size() ? "," : "");
      if (column > inner.size() && column + 1 + item.size() > kLineWidth) {
        text += "\n" + inner;
        column = inner.size();
      } else if (column > inner.size()) {
        text += " ";
        ++column;
      }
      text += item;
      column += item.size();
    }
    return text + "\n" + Spaces(indent) + "]";
  }
  const bool isObject = value.is_object();
  text = isObject ? "{\n" : "[\n";
  std::size_t left = value.size();
  for (auto it = value.begin(); it != value.end(); ++it) {
    text += inner;
    if (isObject) text += Json(it.key()).dump() + ": ";
    text += Format(it.value(), indent + 2);
    text += --left > 0 ? ",\n" : "\n";
  }
  return text + Spaces(indent) + (isObject ? "}" : "]");
}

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
    layout["buildings"].push_back(
        {{"center", Array(box.center)}, {"size", Array(box.size)}, {"color", Array(box.color)}});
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
  return layout;
}

// Primitive meshes are one metre across, centred on their object, so an
// object's scale is the size of what it shows and of its collider.
Json Renderer(const char* mesh, glm::dvec4 color, bool castShadows = true) {
  return {{"type", "MeshRenderer"},
          {"mesh", mesh},
          {"color", Array(color)},
          {"castShadows", castShadows}};
}

Json Collider(bool isTrigger = false) {
  return {{"type", "BoxCollider"},
          {"size", Json::array({1, 1, 1})},
          {"center", Json::array({0, 0, 0})},
          {"isTrigger", isTrigger}};
}

Json Object(const std::string& name, glm::dvec3 position, glm::dvec3 scale, Json components,
            const std::string& tag = "") {
  Json object = {{"name", name}};
  if (!tag.empty()) object["tag"] = tag;
  object["position"] = Array(position);
  object["scale"] = Array(scale);
  object["components"] = std::move(components);
  return object;
}

Json Group(const std::string& name, Json children) {
  return {{"name", name}, {"children", std::move(children)}};
}

// A child's placement inside a scaled parent, so that it shows at a world
// position and size of its own.
Json ChildOfScaled(const std::string& name, glm::dvec3 parentPosition, glm::dvec3 parentScale,
                   glm::dvec3 position, glm::dvec3 size, Json components) {
  return Object(name, Round3((position - parentPosition) / parentScale), Round3(size / parentScale),
                std::move(components));
}

Json RoadObjects(const City& city) {
  constexpr double kThickness = 0.02;  // drawn just above the ground, which carries the wheels
  Json roads = Json::array();
  for (const RoadPiece& road : city.roads) {
    const glm::dvec2 centre = (road.area.min + road.area.max) * 0.5;
    const glm::dvec2 size = road.area.max - road.area.min;
    const bool crossing = road.kind == "crossing";
    roads.push_back(Object(
        road.street, {centre.x, kThickness * 0.5, centre.y}, {size.x, kThickness, size.y},
        {Renderer("box",
                  crossing ? glm::dvec4(0.27, 0.27, 0.29, 1.0) : glm::dvec4(0.22, 0.22, 0.24, 1.0),
                  false)}));
  }
  return roads;
}

Json BoxObjects(const std::vector<Box>& boxes, const std::string& name) {
  Json objects = Json::array();
  int number = 0;
  for (const Box& box : boxes) {
    objects.push_back(Object(name + std::to_string(++number), box.center, box.size,
                             {Collider(), Renderer("box", box.color)}));
  }
  return objects;
}

Json DecorationObjects(const City& city) {
  Json decoration = Json::array();
  const glm::dvec3 poleSize{0.16, 5.5, 0.16};
  for (const LampPost& lamp : city.lampPosts) {
    const glm::dvec3 pole = lamp.base + glm::dvec3(0.0, poleSize.y * 0.5, 0.0);
    Json object = Object("LampPost", pole, poleSize,
                         {Collider(), Renderer("cylinder", {0.30, 0.30, 0.32, 1.0})});
    object["children"] = Json::array(
        {ChildOfScaled("Light", pole, poleSize, lamp.base + glm::dvec3(0.0, poleSize.y + 0.1, 0.0),
                       glm::dvec3(0.5), {Renderer("sphere", {1.0, 0.93, 0.7, 1.0}, false)})});
    decoration.push_back(object);
  }
  for (const Tree& tree : city.trees) {
    const glm::dvec3 trunkSize{0.4, tree.height * 0.55, 0.4};
    const glm::dvec3 trunk = tree.base + glm::dvec3(0.0, trunkSize.y * 0.5, 0.0);
    Json object = Object("Tree", trunk, trunkSize,
                         {Collider(), Renderer("cylinder", {0.40, 0.28, 0.18, 1.0})});
    const glm::dvec3 crown = tree.base + glm::dvec3(0.0, tree.height - tree.crown * 0.5, 0.0);
    Json crownObject = ChildOfScaled("Crown", trunk, trunkSize, crown, glm::dvec3(tree.crown),
                                     {Renderer("sphere", {0.24, 0.50, 0.22, 1.0})});
    object["children"] = Json::array({crownObject});
    decoration.push_back(object);
  }
  return decoration;
}

Json Rotation(double yaw) {
  return Json::array({0, yaw, 0});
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

Json ParkingObjects(const City& city) {
  Json points = Json::array();
  int number = 0;
  for (const ParkingPoint& point : city.parkingPoints) {
    const glm::dvec3 origin = point.pickUp.position;
    Json passengers = Json::array();
    for (std::size_t k = 0; k < point.passengers.size(); ++k) {
      Json figure =
          Object("Passenger" + std::to_string(k + 1),
                 Round3(point.passengers[k] - origin + glm::dvec3(0.0, 0.85, 0.0)), {0.5, 1.7, 0.5},
                 {Collider(), Renderer("capsule", {0.9, 0.55, 0.2, 1.0})}, "Passengers");
      passengers.push_back(figure);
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

Json TemplateDocument(const City& city) {
  const glm::dvec2 groundCentre = (city.ground.min + city.ground.max) * 0.5;
  const glm::dvec2 groundSize = city.ground.max - city.ground.min;
  Json ground =
      Object("Ground", {groundCentre.x, -0.5, groundCentre.y}, {groundSize.x, 1.0, groundSize.y},
             {Collider(), Renderer("box", {0.36, 0.52, 0.30, 1.0}, false)}, "Terr");
  Json roadGraph = {{"name", "RoadGraph"},
                    {"components", Json::array({{{"type", "RoadGraph"},
                                                 {"nodes", GraphNodes(city.graph)},
                                                 {"edges", GraphEdges(city.graph)}}})}};
  Json children = Json::array({ground, Group("Roads", RoadObjects(city)),
                               Group("Pavements", BoxObjects(city.pavements, "Pavement")),
                               Group("Buildings", BoxObjects(city.buildings, "Building")),
                               Group("Decoration", DecorationObjects(city)),
                               Group("SpawnPoints", SpawnObjects(city)),
                               Group("ParkingPoints", ParkingObjects(city)), roadGraph});
  return {{"object", Group("City", children)}};
}

}  // namespace

std::string LayoutJson(const City& city) {
  return Format(LayoutDocument(city), 0) + "\n";
}

std::string TemplateJson(const City& city) {
  return "// The city of every level, made by tools/citygen; regenerate, do not edit.\n" +
         Format(TemplateDocument(city), 0) + "\n";
}

}  // namespace citygen
