#include "tools/citygen/airfield.h"

#include <cmath>
#include <numbers>

#include "tools/citygen/scene_json.h"

namespace citygen {

namespace {

using D = Dimensions;

const std::string kAt = "City/Airfield/";
const glm::dvec4 kGrass{0.42, 0.56, 0.32, 1.0};
const glm::dvec4 kTarmac{0.2, 0.2, 0.22, 1.0};
const glm::dvec4 kConcrete{0.6, 0.6, 0.58, 1.0};
const glm::dvec4 kPaint{0.95, 0.95, 0.9, 1.0};
const glm::dvec4 kHull{0.92, 0.93, 0.95, 1.0};
const glm::dvec4 kLivery{0.15, 0.3, 0.65, 1.0};

// The district: EW4 (z = 120) runs on east of NS5 as the access road to
// the apron; the terminal closes the apron to the east, the runway lies
// along the south.
constexpr double kRoadZ = 120.0;
constexpr double kRoadStart = D::kFirstStreet + D::kStreetSpacing * (D::kStreets - 1) +
                              D::kCrossingHalf;  // the east edge of the NS5 crossing
constexpr double kApronWest = 330.0;

Json Flat(const std::string& name, glm::dvec2 min, glm::dvec2 max, glm::dvec4 colour,
          double height = 0.01) {
  const glm::dvec2 centre = (min + max) * 0.5;
  const glm::dvec2 size = max - min;
  return Object(name, {centre.x, height, centre.y}, {size.x, 0.02, size.y},
                Json::array({StaticRenderer("box", colour, false)}));
}

Json Part(const std::string& name, glm::dvec3 at, glm::dvec3 size, glm::dvec4 colour,
          const char* mesh = "box") {
  return Object(name, at, size, Json::array({Renderer(mesh, colour)}));
}

// What never moves; the renderer merges it into the static batches.
Json Fixed(const std::string& name, glm::dvec3 at, glm::dvec3 size, glm::dvec4 colour) {
  return Object(name, at, size, Json::array({StaticRenderer("box", colour)}));
}

Json Trigger(const std::string& name, glm::dvec3 at, glm::dvec3 size, Json component) {
  return Object(name, at, size, Json::array({Collider(true), std::move(component)}));
}

// A group that the level set-up keeps only in its levels.
Json Keep(const std::string& name, const std::vector<int>& levels, Json children) {
  return {{"name", name},
          {"components", Json::array({{{"type", "ActiveInLevels"}, {"levels", levels}}})},
          {"children", std::move(children)}};
}

// A jet airliner of boxes, nose towards -z, its wheels on the ground.
Json JetBody() {
  return Json::array({Part("Fuselage", {0, 3.0, 0}, {4, 4, 30}, kHull),
                      Part("Wings", {0, 2.4, 2}, {28, 0.5, 7}, kHull),
                      Part("Fin", {0, 7.0, 13}, {0.5, 5, 4}, kLivery),
                      Part("Tailplane", {0, 4.5, 13.5}, {10, 0.4, 3}, kHull),
                      Part("EngineLeft", {-6, 1.6, 0.5}, {1.8, 1.8, 4}, kLivery),
                      Part("EngineRight", {6, 1.6, 0.5}, {1.8, 1.8, 4}, kLivery),
                      Part("Cockpit", {0, 4.2, -14}, {2.6, 1.2, 2.5}, {0.1, 0.12, 0.18, 1.0})});
}

Json BlastFields(const std::string& emitter, const std::string& plane) {
  return {{"_object", {{"prefab", "Explosion"}}},
          {"emit_object", Ref(emitter)},
          {"jetPlane", Ref(plane)},
          {"fors", 10}};
}

// The jet parked on the apron stands in a fuel spill: drive into it and
// the jet goes up.
Json FuelApron() {
  const std::string at = kAt + "FuelApron/";
  Json jet = {{"name", "Jet"},
              {"position", Json::array({375, 0, 145})},
              {"rotation", Rotation(90)},
              {"components", Json::array({BoxCollider({28, 6, 30}, {0, 3, 0})})},
              {"children", JetBody()}};
  Json zone = BlastFields(at + "JetEmitter", at + "Jet");
  zone["type"] = "BlastScript";
  return Keep("FuelApron", kAirfieldLevels().blastZone,
              Json::array({jet,
                           {{"name", "JetEmitter"},
                            {"position", Json::array({375, 3, 145})},
                            {"rotation", Json::array({-30, 90, 0})}},
                           Part("FuelSpill", {375, 0.03, 145}, {48, 0.02, 34}, {0.8, 0.45, 0.1, 1}),
                           Trigger("BlastZone", {375, 1.5, 145}, {48, 3, 34}, zone)}));
}

// A passenger who reaches the terminal's gate is gone for good.
Json Departures() {
  return Keep("Departures", kAirfieldLevels().departures,
              Json::array({Part("GateSign", {439, 4.5, 120}, {0.3, 1.2, 8}, {0.9, 0.2, 0.2, 1}),
                           Trigger("Gate", {437, 1.5, 120}, {2, 3, 14}, {{"type", "End"}})}));
}

// The circuit the plane flies for ever, high over the field; it comes back
// to where it started so that the loop has no jump.
Json FlightPath() {
  Json points = Json::array();
  for (const glm::dvec3& point :
       {glm::dvec3{320, 60, 205}, glm::dvec3{600, 65, 205}, glm::dvec3{640, 75, 120},
        glm::dvec3{600, 85, 35}, glm::dvec3{320, 85, 35}, glm::dvec3{280, 70, 120},
        glm::dvec3{320, 60, 205}}) {
    points.push_back(Array(point));
  }
  return {{"name", "FlightPath"},
          {"components", Json::array({{{"type", "Spline"}, {"points", points}}})}};
}

Json Plane() {
  const std::string at = kAt + "Circuit/";
  Json crash = BlastFields(at + "Plane/Emitter", at + "Plane");
  crash["type"] = "OnBlast";
  Json body = JetBody();
  body.push_back({{"name", "Emitter"}, {"position", Json::array({0, 2, 0})}});
  Json plane = {
      {"name", "Plane"},
      {"position", Json::array({320, 60, 205})},
      {"components", Json::array({{{"type", "Rigidbody"}, {"mass", 30000}, {"useGravity", false}},
                                  BoxCollider({28, 6, 30}, {0, 3, 0}),
                                  {{"type", "SplineFollower"},
                                   {"spline", Ref(at + "FlightPath")},
                                   {"followSpeed", 45},
                                   {"wrapMode", "loop"},
                                   {"updateMode", "fixedUpdate"},
                                   {"moveThroughRigidbody", true}},
                                  crash})},
      {"children", body}};
  return Keep("Circuit", kAirfieldLevels().plane, Json::array({FlightPath(), plane}));
}

// Rolling into the bay at the terminal's door finishes the level.
Json LandingBay() {
  return Keep(
      "Landing", kAirfieldLevels().landing,
      Json::array({Part("BayMarking", {425, 0.03, 120}, {10, 0.02, 14}, {0.2, 0.45, 0.9, 1}),
                   Trigger("Bay", {425, 1.5, 120}, {10, 3, 14}, {{"type", "Planeland"}})}));
}

Json RunwayStripes() {
  Json stripes = Json::array();
  for (double x = 320.0; x <= 600.0; x += 40.0) {
    stripes.push_back(Flat("Stripe", {x - 8.0, 204.0}, {x + 8.0, 206.0}, kPaint, 0.03));
  }
  return stripes;
}

}  // namespace

const AirfieldLevels& kAirfieldLevels() {
  static const AirfieldLevels levels{
      {8, 9, 10, 11, 12, 13, 14, 15}, {10, 11, 12, 13, 14, 15}, {12, 13, 14, 15}, {14, 15}};
  return levels;
}

Json AirfieldObjects() {
  Json ground = Object("Ground", {440, -0.5, 120}, {400, 1, 240},
                       Json::array({Collider(), StaticRenderer("box", kGrass, false)}), "Terr");
  Json terminal = Object("Terminal", {455, 7, 120}, {30, 14, 60},
                         Json::array({Collider(), StaticRenderer("box", {0.75, 0.8, 0.85, 1})}));
  Json tower = Object("Tower", {470, 15, 165}, TallScale({4, 30, 4}),
                      Json::array({TallCollider(), StaticRenderer("cylinder", kConcrete)}));
  Json children = Json::array({ground,
                               Flat("AccessRoad", {kRoadStart, kRoadZ - D::kHalfRoad},
                                    {kApronWest, kRoadZ + D::kHalfRoad}, kTarmac),
                               Flat("Apron", {kApronWest, 80}, {440, 160}, kConcrete),
                               Flat("Taxiway", {400, 160}, {414, 190}, kTarmac),
                               Flat("Runway", {300, 190}, {620, 220}, kTarmac),
                               Group("RunwayStripes", RunwayStripes()), terminal, tower,
                               FuelApron(), Departures(), Plane(), LandingBay()});
  return Group("Airfield", children);
}

namespace {

// The next crossing's edge ahead of a place on a lane, along its street.
double CrossingEdgeAhead(double along, double direction) {
  for (int k = 0; k < D::kStreets; ++k) {
    const int index = direction > 0 ? k : D::kStreets - 1 - k;
    const double centre = D::kFirstStreet + D::kStreetSpacing * index;
    if ((centre - along) * direction > 0) return centre - direction * D::kCrossingHalf;
  }
  return along;
}

}  // namespace

Json GarageGateObjects(const City& city) {
  // Straight ahead of the second level's spawn point, 10 m before the next
  // crossing: the first leg of that level's every route passes under it.
  const LanePlace& spawn = city.spawnPoints[1];
  const double yaw = spawn.yaw * std::numbers::pi / 180.0;
  const glm::dvec2 ahead{-std::sin(yaw), -std::cos(yaw)};
  const glm::dvec2 right{-ahead.y, ahead.x};
  const glm::dvec2 place{spawn.position.x, spawn.position.z};
  const bool alongZ = std::abs(ahead.y) > 0.5;
  const double along = alongZ ? place.y : place.x;
  const double direction = alongZ ? ahead.y : ahead.x;
  const double edge = CrossingEdgeAhead(along, direction);
  const glm::dvec2 centreLine =
      place - right * (D::kLaneWidth * 0.5) + ahead * ((edge - along) * direction - 10.0);
  const double halfWidth = D::kHalfRoad + 0.3;
  const auto wing = [&](const char* name, double side) {
    const double width = halfWidth;
    Json panel =
        Part("Panel", {-side * width * 0.5, 1.8, 0}, {width, 3.6, 0.15}, {0.55, 0.2, 0.15, 1});
    return Json{{"name", name},
                {"position", Json::array({side * halfWidth, 0, 0})},
                {"components",
                 Json::array({{{"type", "Animator"},
                               {"enabled", false},
                               {"states",
                                Json::array({{{"name", "Open"},
                                              {"length", 1.2},
                                              {"loop", false},
                                              {"rotation", Json::array({0, side * 100, 0})}}})}}})},
                {"children", Json::array({panel})}};
  };
  const std::string at = "City/Garage/";
  Json trigger =
      Trigger("Approach", {0, 2, 0}, {2 * halfWidth, 4, 20},
              {{"type", "DoorAnim"}, {"D1", Ref(at + "WingLeft")}, {"D2", Ref(at + "WingRight")}});
  Json gate = {
      {"name", "Garage"},
      {"position", Array(Round3(glm::dvec3{centreLine.x, 0.0, centreLine.y}))},
      {"rotation", Rotation(spawn.yaw)},
      {"children",
       Json::array({Fixed("PostLeft", {-halfWidth - 0.2, 2.2, 0}, {0.4, 4.4, 0.4}, kConcrete),
                    Fixed("PostRight", {halfWidth + 0.2, 2.2, 0}, {0.4, 4.4, 0.4}, kConcrete),
                    Fixed("Lintel", {0, 4.6, 0}, {2 * halfWidth + 0.8, 0.6, 0.5}, kLivery),
                    wing("WingLeft", -1.0), wing("WingRight", 1.0), trigger})}};
  return gate;
}

std::string ExplosionTemplateJson() {
  Json debris = Json::array();
  constexpr int kPieces = 10;
  for (int k = 0; k < kPieces; ++k) {
    const double angle = 2.0 * std::numbers::pi * k / kPieces;
    const glm::dvec3 at =
        Round3({1.2 * std::cos(angle), 0.6 + 0.2 * (k % 3), 1.2 * std::sin(angle)});
    debris.push_back(Object("Debris", at, {0.6, 0.35, 0.8},
                            Json::array({{{"type", "Rigidbody"}, {"mass", 15}, {"drag", 0.1}},
                                         Collider(),
                                         Renderer("box", {0.18, 0.17, 0.16, 1})})));
  }
  debris.push_back(Part("Fireball", {0, 1.0, 0}, {3.5, 3.5, 3.5}, {1.0, 0.55, 0.1, 1}, "sphere"));
  Json root = {
      {"name", "Explosion"},
      {"components", Json::array({{{"type", "Rigidbody"}, {"mass", 40}, {"drag", 1}},
                                  BoxCollider({0.8, 0.8, 0.8}, {0, 0.4, 0}),
                                  {{"type", "ExplosionBurst"}, {"speed", 14}, {"lift", 0.6}}})},
      {"children", debris}};
  return "// The explosion of a plane, made by tools/citygen; regenerate, do not edit.\n" +
         FormatJson({{"object", root}}) + "\n";
}

}  // namespace citygen
