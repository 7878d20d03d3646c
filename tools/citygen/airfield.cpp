#include "tools/citygen/airfield.h"

#include <cmath>
#include <numbers>

#include <glm/vec2.hpp>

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

// The district is laid out from where its street (EW4 in the shipped city)
// crosses the ground's east edge: x east of the edge, z south of the
// street. The street runs on east of the eastmost crossing as the access
// road to the apron; the terminal closes the apron to the east, the runway
// lies along the south.
constexpr double kApronWest = 90.0;

// The district's frame. Its origin is in whole metres, as every street is,
// so that a whole-metre place stays one.
class Site {
 public:
  explicit Site(const City& city)
      : origin_(static_cast<int>(city.grid.groundHalf()),
                static_cast<int>(city.grid.StreetAt(city.districts.airfieldStreet))) {}
  glm::dvec2 At(glm::dvec2 local) const { return local + glm::dvec2(origin_); }
  glm::dvec3 At(glm::dvec3 local) const { return local + glm::dvec3(origin_.x, 0.0, origin_.y); }
  Json WholeMetres(int x, int y, int z) const {
    return Json::array({x + origin_.x, y, z + origin_.y});
  }

 private:
  glm::ivec2 origin_;
};

Json Flat(const std::string& name, glm::dvec2 min, glm::dvec2 max, glm::dvec4 colour,
          double height = 0.01) {
  const glm::dvec2 centre = (min + max) * 0.5;
  const glm::dvec2 size = max - min;
  return Object(name, {centre.x, height, centre.y}, {size.x, 0.02, size.y},
                Json::array({StaticRenderer("box", colour, false)}));
}

Json Flat(const Site& site, const std::string& name, glm::dvec2 min, glm::dvec2 max,
          glm::dvec4 colour, double height = 0.01) {
  return Flat(name, site.At(min), site.At(max), colour, height);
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
Json FuelApron(const Site& site) {
  const std::string at = kAt + "FuelApron/";
  Json jet = {{"name", "Jet"},
              {"position", site.WholeMetres(135, 0, 25)},
              {"rotation", Rotation(90)},
              {"components", Json::array({BoxCollider({28, 6, 30}, {0, 3, 0})})},
              {"children", JetBody()}};
  Json zone = BlastFields(at + "JetEmitter", at + "Jet");
  zone["type"] = "BlastScript";
  return Keep(
      "FuelApron", kAirfieldLevels().blastZone,
      Json::array({jet,
                   {{"name", "JetEmitter"},
                    {"position", site.WholeMetres(135, 3, 25)},
                    {"rotation", Json::array({-30, 90, 0})}},
                   Part("FuelSpill", site.At({135, 0.03, 25}), {48, 0.02, 34}, {0.8, 0.45, 0.1, 1}),
                   Trigger("BlastZone", site.At({135, 1.5, 25}), {48, 3, 34}, zone)}));
}

// A passenger who reaches the terminal's gate is gone for good.
Json Departures(const Site& site) {
  return Keep(
      "Departures", kAirfieldLevels().departures,
      Json::array({Part("GateSign", site.At({199, 4.5, 0}), {0.3, 1.2, 8}, {0.9, 0.2, 0.2, 1}),
                   Trigger("Gate", site.At({197, 1.5, 0}), {2, 3, 14}, {{"type", "End"}})}));
}

// The circuit the plane flies for ever, high over the field; it comes back
// to where it started so that the loop has no jump.
Json FlightPath(const Site& site) {
  Json points = Json::array();
  for (const glm::dvec3& point :
       {glm::dvec3{80, 60, 85}, glm::dvec3{360, 65, 85}, glm::dvec3{400, 75, 0},
        glm::dvec3{360, 85, -85}, glm::dvec3{80, 85, -85}, glm::dvec3{40, 70, 0},
        glm::dvec3{80, 60, 85}}) {
    points.push_back(Array(site.At(point)));
  }
  return {{"name", "FlightPath"},
          {"components", Json::array({{{"type", "Spline"}, {"points", points}}})}};
}

Json Plane(const Site& site) {
  const std::string at = kAt + "Circuit/";
  Json crash = BlastFields(at + "Plane/Emitter", at + "Plane");
  crash["type"] = "OnBlast";
  Json body = JetBody();
  body.push_back({{"name", "Emitter"}, {"position", Json::array({0, 2, 0})}});
  Json plane = {
      {"name", "Plane"},
      {"position", site.WholeMetres(80, 60, 85)},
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
  return Keep("Circuit", kAirfieldLevels().plane, Json::array({FlightPath(site), plane}));
}

// Rolling into the bay at the terminal's door finishes the level.
Json LandingBay(const Site& site) {
  return Keep(
      "Landing", kAirfieldLevels().landing,
      Json::array({Part("BayMarking", site.At({185, 0.03, 0}), {10, 0.02, 14}, {0.2, 0.45, 0.9, 1}),
                   Trigger("Bay", site.At({185, 1.5, 0}), {10, 3, 14}, {{"type", "Planeland"}})}));
}

Json RunwayStripes(const Site& site) {
  Json stripes = Json::array();
  for (double x = 80.0; x <= 360.0; x += 40.0) {
    stripes.push_back(Flat(site, "Stripe", {x - 8.0, 84.0}, {x + 8.0, 86.0}, kPaint, 0.03));
  }
  return stripes;
}

}  // namespace

const AirfieldLevels& kAirfieldLevels() {
  static const AirfieldLevels levels{
      {8, 9, 10, 11, 12, 13, 14, 15}, {10, 11, 12, 13, 14, 15}, {12, 13, 14, 15}, {14, 15}};
  return levels;
}

Json AirfieldObjects(const City& city) {
  const Site site(city);
  Json ground = Object("Ground", site.At({200, -0.5, 0}), {400, 1, D::kAirfieldDepth},
                       Json::array({Collider(), StaticRenderer("box", kGrass, false)}), "Terr");
  Json terminal = Object("Terminal", site.At({215, 7, 0}), {30, 14, 60},
                         Json::array({Collider(), StaticRenderer("box", {0.75, 0.8, 0.85, 1})}));
  Json tower = Object("Tower", site.At({230, 15, 45}), TallScale({4, 30, 4}),
                      Json::array({TallCollider(), StaticRenderer("cylinder", kConcrete)}));
  // From the east edge of the eastmost crossing.
  const double roadStart = city.grid.StreetAt(city.grid.streets - 1) + D::kCrossingHalf;
  const double roadZ = city.grid.StreetAt(city.districts.airfieldStreet);
  Json children = Json::array({ground,
                               Flat("AccessRoad", {roadStart, roadZ - D::kHalfRoad},
                                    site.At({kApronWest, D::kHalfRoad}), kTarmac),
                               Flat(site, "Apron", {kApronWest, -40}, {200, 40}, kConcrete),
                               Flat(site, "Taxiway", {160, 40}, {174, 70}, kTarmac),
                               Flat(site, "Runway", {60, 70}, {380, 100}, kTarmac),
                               Group("RunwayStripes", RunwayStripes(site)), terminal, tower,
                               FuelApron(site), Departures(site), Plane(site), LandingBay(site)});
  return Group("Airfield", children);
}

namespace {

// The next crossing's edge ahead of a place on a lane, along its street.
double CrossingEdgeAhead(const Grid& grid, double along, double direction) {
  for (int k = 0; k < grid.streets; ++k) {
    const int index = direction > 0 ? k : grid.streets - 1 - k;
    const double centre = grid.StreetAt(index);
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
  const double edge = CrossingEdgeAhead(city.grid, along, direction);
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
