// The city template the level scene includes: loaded through the scene
// loader, its spawn points, markers and passengers stand where the layout
// says and face the way it says, and its road graph plans routes. In a
// larger city the benchmarks generate as in the shipped one, every solid is
// visible and static where nothing moves it, the airfield moves with the
// grid's south-east corner, and a ray down finds every marker.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "city_sizes.h"
#include "engine/json/json_document.h"
#include "game/level/road_graph.h"
#include "platform/engine/physics.h"
#include "support/city_layout.h"
#include "support/test_world.h"
#include "tools/citygen/city_plan.h"
#include "tools/citygen/city_writers.h"

namespace curbside {
namespace {

using testing::CityLayout;
using testing::TheCity;

const nlohmann::json& Template() {
  return testing::TemplateOf(testing::kShippedStreets);
}

class CityTemplateTest : public ::testing::Test {
 protected:
  CityTemplateTest() {
    nlohmann::json scene = {{"objects", {Template()["object"]}}};
    world_.LoadSceneText("City", scene.dump());
  }
  testing::TestWorld world_;
};

void ExpectPlaced(const Transform* transform, glm::vec3 position, glm::vec3 forward,
                  const std::string& what) {
  ASSERT_NE(transform, nullptr) << what;
  EXPECT_LT(glm::distance(transform->position(), position), 0.01f) << what;
  EXPECT_GT(glm::dot(transform->forward(), forward), 0.9999f) << what;
}

TEST_F(CityTemplateTest, GroundIsTheTerrain) {
  const GameObject* ground = GameObject::FindWithTag("Terr");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->path(), "City/Ground");
}

TEST_F(CityTemplateTest, SpawnPointsStandWhereTheLayoutSays) {
  const CityLayout& city = TheCity();
  const Transform* holder = GameObject::Find("City/SpawnPoints")->transform;
  ASSERT_EQ(holder->childCount(), static_cast<int>(city.spawns.size()));
  for (int k = 0; k < holder->childCount(); ++k) {
    const CityLayout::Place& spawn = city.spawns[static_cast<std::size_t>(k)];
    ExpectPlaced(holder->GetChild(k), spawn.position, spawn.forward(),
                 "spawn " + std::to_string(k));
  }
}

// A figure the boarding sequences can walk: a kinematic body they move, a
// collider they switch off, and an animator that walks while "IsParked".
void ExpectWalkingFigure(GameObject& figure, const std::string& where) {
  const auto* body = figure.GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr) << where;
  EXPECT_TRUE(body->isKinematic) << where;
  EXPECT_NE(figure.GetComponent<BoxCollider>(), nullptr) << where;
  EXPECT_NE(figure.GetComponentInChildren<MeshRenderer>(), nullptr) << where;
  auto* animator = figure.GetComponent<Animator>();
  ASSERT_NE(animator, nullptr) << where;
  EXPECT_EQ(animator->currentStateName(), "Idle") << where;
  animator->SetBool("IsParked", true);
  animator->Advance(0.1f);
  EXPECT_EQ(animator->currentStateName(), "Walk") << where;
  animator->SetBool("IsParked", false);
  animator->Advance(0.1f);
  EXPECT_EQ(animator->currentStateName(), "Idle") << where;
}

// Object names are path steps: none may hold a "/".
void ExpectPlainNames(const Transform& object) {
  EXPECT_EQ(object.gameObject->name.find('/'), std::string::npos) << object.gameObject->path();
  for (int k = 0; k < object.childCount(); ++k) ExpectPlainNames(*object.GetChild(k));
}

TEST_F(CityTemplateTest, EveryObjectIsReachableByItsPath) {
  ExpectPlainNames(*GameObject::Find("City")->transform);
  EXPECT_NE(GameObject::Find("City/Roads/NS1xEW2"), nullptr);
}

TEST_F(CityTemplateTest, ParkingPointsHoldTheirMarkersAndPassengers) {
  const CityLayout& city = TheCity();
  const Transform* holder = GameObject::Find("City/ParkingPoints")->transform;
  ASSERT_EQ(holder->childCount(), static_cast<int>(city.parking.size()));
  for (int k = 0; k < holder->childCount(); ++k) {
    const CityLayout::Parking& parking = city.parking[static_cast<std::size_t>(k)];
    const Transform* point = holder->GetChild(k);
    const std::string name = point->gameObject->name;
    ASSERT_EQ(point->childCount(), 3) << name;

    const Transform* pickUp = point->GetChild(0);
    ASSERT_EQ(pickUp->childCount(), 1) << name;
    EXPECT_EQ(pickUp->GetChild(0)->gameObject->tag, "StartPoint") << name;
    ExpectPlaced(pickUp->GetChild(0), parking.pickUp.position + glm::vec3(0, 0.025f, 0),
                 parking.pickUp.forward(), name + " pick-up");

    const Transform* dropOff = point->GetChild(1);
    EXPECT_FALSE(dropOff->gameObject->activeSelf()) << name << ": drop-off shows after boarding";
    ASSERT_EQ(dropOff->childCount(), 1) << name;
    EXPECT_EQ(dropOff->GetChild(0)->gameObject->tag, "EndPoint") << name;
    ExpectPlaced(dropOff->GetChild(0), parking.dropOff.position + glm::vec3(0, 0.025f, 0),
                 parking.dropOff.forward(), name + " drop-off");

    const Transform* passengers = point->GetChild(2);
    ASSERT_EQ(passengers->childCount(), 3) << name;
    for (int p = 0; p < 3; ++p) {
      const Transform* figure = passengers->GetChild(p);
      EXPECT_EQ(figure->gameObject->tag, "Passengers") << name;
      ExpectWalkingFigure(*figure->gameObject, name);
      EXPECT_LT(glm::distance(figure->position(), parking.passengers[static_cast<std::size_t>(p)] +
                                                      glm::vec3(0, 0.85f, 0)),
                0.01f)
          << name << " passenger " << p;
    }
  }
}

TEST_F(CityTemplateTest, RoadGraphPlansFromASpawnPointToAMarker) {
  const CityLayout& city = TheCity();
  const auto* graph = GameObject::Find("City/RoadGraph")->GetComponent<RoadGraph>();
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->nodes.size(), city.nodes.size());
  const Route route =
      graph->PlanRoute({city.spawns[0].position, city.spawns[0].forward(), 0.0f},
                       city.parking[0].pickUp.position, city.parking[0].pickUp.forward());
  ASSERT_FALSE(route.empty());
  EXPECT_LT(glm::distance(route.points.back(), city.parking[0].pickUp.position), 0.01f);
}

// Every collider and renderer uses the fields those components take, and
// every building, pavement and decoration carries both. A renderer is
// static exactly where nothing moves it: the renderer merges static ones
// into batches that never follow a moving object, and rebuilds them when
// one comes or goes (the markers, whose activity the file sets, come and go,
// and so do the hazards kept only in some levels).
struct ComponentCounts {
  int solids = 0;
  int statics = 0;
};

void CheckComponents(const nlohmann::json& object, bool parentMoves, ComponentCounts& counts) {
  static const std::set<std::string> kColliderFields = {"type", "size", "center", "isTrigger"};
  static const std::set<std::string> kRendererFields = {"type", "mesh", "color", "castShadows"};
  static const std::set<std::string> kMeshes = {"box", "cylinder", "sphere", "capsule", "plane"};
  static const std::set<std::string> kMovers = {"Rigidbody",        "ObjectRotation", "AxisRotator",
                                                "VerticalRotation", "SplineFollower", "Animator",
                                                "ActiveInLevels"};
  const nlohmann::json components = object.value("components", nlohmann::json::array());
  bool moves = parentMoves || object.contains("active");
  for (const auto& component : components) moves = moves || kMovers.count(component["type"]);
  bool collider = false;
  bool renderer = false;
  for (const auto& component : components) {
    const std::string type = component["type"];
    std::set<std::string> fields;
    for (const auto& [key, value] : component.items()) fields.insert(key);
    if (type == "BoxCollider") {
      EXPECT_EQ(fields, kColliderFields) << object["name"];
      collider = true;
    } else if (type == "MeshRenderer") {
      const bool isStatic = component.value("isStatic", false);
      if (isStatic) fields.erase("isStatic");
      EXPECT_EQ(fields, kRendererFields) << object["name"];
      const std::string mesh = component["mesh"];
      EXPECT_TRUE(kMeshes.count(mesh) ||
                  std::filesystem::exists(CURBSIDE_ASSET_DIR "/models/" + mesh + ".glb"))
          << object["name"];
      EXPECT_EQ(component["color"].size(), 4u) << object["name"];
      EXPECT_EQ(isStatic, !moves) << object["name"];
      counts.statics += isStatic ? 1 : 0;
      renderer = true;
    } else {
      static const std::set<std::string> kOthers = {"RoadGraph",   "Spline",      "End",
                                                    "BlastScript", "OnBlast",     "Planeland",
                                                    "DoorAnim",    "WaterHazard", "WorldBounds"};
      EXPECT_TRUE(kOthers.count(type) || kMovers.count(type)) << type << " on " << object["name"];
    }
  }
  if (collider && renderer) ++counts.solids;
  // The districts beyond the streets are checked alike but are not in the
  // layout's counts.
  static const std::set<std::string> kDistricts = {"Airfield", "Garage", "Bounds"};
  ComponentCounts district;
  for (const auto& child : object.value("children", nlohmann::json::array())) {
    const bool apart = kDistricts.count(child.value("name", ""));
    CheckComponents(child, moves, apart ? district : counts);
  }
}

class CityTemplateOfSize : public ::testing::TestWithParam<testing::CitySize> {
 protected:
  static const CityLayout& Layout() { return testing::LayoutOf(GetParam().streets); }
  static const nlohmann::json& Document() { return testing::TemplateOf(GetParam().streets); }
};

TEST_P(CityTemplateOfSize, BuildingsPavementsAndDecorationAreSolidVisibleAndStatic) {
  const CityLayout& city = Layout();
  ComponentCounts counts;
  CheckComponents(Document()["object"], false, counts);
  const std::size_t lampPosts = city.json["lampPosts"].size();
  const std::size_t decoration = lampPosts + city.json["trees"].size();
  const std::size_t markers = city.parking.size() * 2;
  const nlohmann::json& harbour = city.json["harbour"];
  const std::size_t harbourSolids = 3 + harbour["walls"].size();  // pier, water, bed, walls
  EXPECT_EQ(static_cast<std::size_t>(counts.solids),
            city.buildings.size() + city.pavements.size() + decoration + markers + harbourSolids);
  // Each lamp and tree has a second renderer: its light or its crown. The
  // ground's collider shows nothing; its tiles show it.
  std::size_t ground = 0;
  for (const nlohmann::json& child : Document()["object"]["children"]) {
    if (child["name"] == "GroundTiles") ground = child["children"].size();
  }
  EXPECT_GT(ground, 0u);
  EXPECT_EQ(static_cast<std::size_t>(counts.statics),
            ground + city.json["roads"].size() + city.pavements.size() + city.buildings.size() +
                decoration * 2 + harbour["roads"].size() + harbourSolids);
}

const nlohmann::json* FindChild(const nlohmann::json& object, const std::string& name) {
  if (!object.contains("children")) return nullptr;
  for (const nlohmann::json& child : object["children"]) {
    if (child.value("name", "") == name) return &child;
  }
  return nullptr;
}

CityLayout::Area Footprint(const nlohmann::json& object) {
  const glm::vec2 centre{object["position"][0].get<float>(), object["position"][2].get<float>()};
  const glm::vec2 half{object["scale"][0].get<float>() / 2, object["scale"][2].get<float>() / 2};
  return {centre - half, centre + half, "", object["name"]};
}

// The airfield keeps to the south half of the reserved east side, where
// the harbour is not, and its access road carries its street on from the
// east edge of the eastmost crossing.
TEST_P(CityTemplateOfSize, TheAirfieldAdjoinsTheGridOnTheSouthHalfOfTheEast) {
  const CityLayout& city = Layout();
  const nlohmann::json* airfield = FindChild(Document()["object"], "Airfield");
  ASSERT_NE(airfield, nullptr);
  const CityLayout::Area ground = Footprint(*FindChild(*airfield, "Ground"));
  EXPECT_FLOAT_EQ(ground.min.x, city.reserved.min.x);
  EXPECT_LE(ground.max.x, city.reserved.max.x);
  EXPECT_GE(ground.min.y, 0.0f) << "the north half is the harbour's";
  EXPECT_LE(ground.max.y, city.reserved.max.y);

  const CityLayout::Area road = Footprint(*FindChild(*airfield, "AccessRoad"));
  const glm::vec2 start{road.min.x, (road.min.y + road.max.y) / 2};
  float eastmost = city.ground.min.x;
  bool fromACrossing = false;
  for (const CityLayout::Area& piece : city.roads) {
    if (piece.kind != "crossing") continue;
    eastmost = std::max(eastmost, piece.max.x);
    fromACrossing = fromACrossing || (piece.max.x == start.x && piece.Contains(start));
  }
  EXPECT_TRUE(fromACrossing);
  EXPECT_FLOAT_EQ(start.x, eastmost);
  EXPECT_GT(road.max.x, ground.min.x) << "the road reaches the airfield";

  // Its buildings, hazards and the plane's start stand over its ground.
  std::vector<const nlohmann::json*> placed;
  for (const nlohmann::json& child : (*airfield)["children"]) {
    if (child.contains("position")) {
      placed.push_back(&child);
    } else if (child.contains("children")) {
      for (const nlohmann::json& inGroup : child["children"]) placed.push_back(&inGroup);
    }
  }
  EXPECT_GT(placed.size(), 10u);
  for (const nlohmann::json* object : placed) {
    if (!object->contains("position")) continue;
    const glm::vec2 at{(*object)["position"][0].get<float>(),
                       (*object)["position"][2].get<float>()};
    EXPECT_TRUE(ground.Contains(at)) << (*object)["name"];
  }
}

// The vehicle's sensor finds the marker it stands on by a ray straight
// down, over the ground's collider; a ray against one box much larger than
// the shipped city's ground misses a marker lying on it now and then.
TEST_P(CityTemplateOfSize, ARayDownFindsEveryMarkerOverTheGround) {
  nlohmann::json children = nlohmann::json::array();
  for (nlohmann::json child : Document()["object"]["children"]) {
    if (child["name"] == "Ground") children.push_back(child);
    if (child["name"] != "ParkingPoints") continue;
    for (nlohmann::json& point : child["children"]) {
      for (nlohmann::json& marker : point["children"]) marker["active"] = true;
    }
    children.push_back(child);
  }
  testing::TestWorld world;
  world.LoadSceneText(
      "Markers", nlohmann::json{{"objects", {{{"name", "City"}, {"children", children}}}}}.dump());
  const auto below = [](const CityLayout::Place& place, glm::vec2 offset) -> std::string {
    const glm::vec3 forward = place.forward();
    const glm::vec3 right{-forward.z, 0.0f, forward.x};
    const glm::vec3 from =
        place.position + right * offset.x + forward * offset.y + glm::vec3(0, 0.8f, 0);
    RaycastHit hit;
    if (!Physics::Raycast(from, {0, -1, 0}, hit)) return "nothing";
    return hit.collider->gameObject->tag;
  };
  for (const CityLayout::Parking& parking : Layout().parking) {
    for (float across : {-1.0f, 0.0f, 1.0f}) {
      for (float along : {-2.5f, -1.0f, 0.0f, 1.0f, 2.5f}) {
        ASSERT_EQ(below(parking.pickUp, {across, along}), "StartPoint") << parking.pickUp.street;
        ASSERT_EQ(below(parking.dropOff, {across, along}), "EndPoint") << parking.dropOff.street;
      }
    }
  }
}

// The four times wider city's template takes over a second to write and
// read in each test's process; the twice as wide one has every district
// and shows the faults these look for.
INSTANTIATE_TEST_SUITE_P(Cities, CityTemplateOfSize,
                         ::testing::Values(testing::kCitySizes[0], testing::kCitySizes[1]),
                         testing::CitySizeName);

}  // namespace
}  // namespace curbside

namespace curbside {
namespace {

// The ground is drawn as tiles between the roads, so that no street pixel
// is drawn twice: every point of the ground lies on exactly one tile or
// under a road, never both.
TEST(CityTemplate, GroundTilesCoverTheGroundBesideTheRoadsOnce) {
  const citygen::City& city = testing::GeneratedCity(testing::kShippedStreets);
  const nlohmann::json* tiles = nullptr;
  for (const nlohmann::json& child : Template()["object"]["children"]) {
    if (child["name"] == "GroundTiles") tiles = &child["children"];
  }
  ASSERT_NE(tiles, nullptr);
  // Points off every edge: edges lie on whole or half metres.
  for (double x = city.ground.min.x + 0.3; x < city.ground.max.x; x += 2.7) {
    for (double z = city.ground.min.y + 0.3; z < city.ground.max.y; z += 2.7) {
      const bool underRoad =
          std::any_of(city.roads.begin(), city.roads.end(), [&](const citygen::RoadPiece& road) {
            return x > road.area.min.x && x < road.area.max.x && z > road.area.min.y &&
                   z < road.area.max.y;
          });
      int onTiles = 0;
      for (const nlohmann::json& tile : *tiles) {
        const double halfX = tile["scale"][0].get<double>() * 5.0;  // a plane is 10 m across
        const double halfZ = tile["scale"][2].get<double>() * 5.0;
        onTiles += std::abs(x - tile["position"][0].get<double>()) < halfX &&
                   std::abs(z - tile["position"][2].get<double>()) < halfZ;
      }
      ASSERT_EQ(onTiles, underRoad ? 0 : 1) << x << ", " << z;
    }
  }
}

}  // namespace
}  // namespace curbside
