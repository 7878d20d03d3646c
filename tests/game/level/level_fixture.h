// A small level scene for the level and boarding tests: the run controller
// with its display, the level set-up with seven spawn points and seven
// parking points, the four boarding panels, and a tiny taxi template (box
// body without gravity, downward sensor, three walking paths, side camera
// and a door) written to a temporary asset folder.
//
// Parking point i stands at (30·i, 0, 0): its pick-up spot there, its
// drop-off spot 15 units further along −z, its three passengers 4 units to
// the right. A plain road lies under the spawn points at z = 100; nothing
// lies under (500, 0, 500).
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene_loader.h"
#include "game/level/game_manager.h"
#include "game/level/hood_script.h"
#include "game/level/ray_cast_controller_script.h"
#include "game/level/vehicle_camera_config.h"
#include "support/test_world.h"

namespace curbside::testing {

// Writes a whole level as JSON text and loads it into a test world. SetUp puts the taxi prefab and
// an empty result scene in place; Load then stores the chosen preferences, builds the scene text
// from the options and steps once. The accessors look objects up through the live controller and
// manager, and by child index, so the order of children in the text is part of the contract.
// Pointers obtained from them belong to the scene loaded at that moment.
inline constexpr int kParkingPoints = 7;
inline const glm::vec3 kNowhere{500.0f, 0.3f, 500.0f};
// The same place as spawn point S0, above the road, whose top lies at y = -0.4.
inline const glm::vec3 kOnTheRoad{0.0f, 0.3f, 100.0f};

// What a test may vary about the level. The level number must be given; the rest has defaults, and
// the setters return the object so that they can be chained in one expression.
struct LevelOptions {
  explicit LevelOptions(int levelNumber) : level(levelNumber) {}
  // The comma operator does the assignment first and then yields *this as the returned reference.
  LevelOptions& Vehicle(int value) { return vehicle = value, *this; }
  LevelOptions& On(int value) { return on = value, *this; }
  LevelOptions& MissionTime(int value) { return missionTime = value, *this; }
  LevelOptions& Target(int value) { return target = value, *this; }

  int level;                   // stored "Level"; not written when 0
  std::optional<int> vehicle;  // stored "Vehicle"; absent when empty
  std::optional<int> on;       // stored "On"; absent when empty
  int missionTime = 300;       // level n's run clock is this + n − 1
  int target = 1000;           // every level's earnings target
};

// The template's sensor sits just under its box, so its ray leaves the
// vehicle and meets what lies below.
inline const char* kTaxiTemplate = R"({"object": {"name": "TestTaxi", "tag": "Player",
  "components": [
    {"type": "Rigidbody", "mass": 1000, "useGravity": false},
    {"type": "BoxCollider", "size": [2, 1, 4], "center": [0, 1, 0]},
    {"type": "VehicleCameraConfig", "splinesHolder": {"ref": "TestTaxi/Splines"},
     "sideCamera": {"ref": "TestTaxi/SideCamera"}, "gate": {"ref": "TestTaxi/Gate"}},
    {"type": "ImpactSound", "source": {"ref": "TestTaxi/Impact"}}],
  "children": [
    {"name": "Sensor", "position": [0, 0.2, 0], "components": [{"type": "RayCastControllerScript"}]},
    {"name": "Splines", "active": false, "children": [
      {"name": "Path0", "components": [{"type": "Spline", "points": [[4, 0, -1], [0, 0, -1]]}]},
      {"name": "Path1", "components": [{"type": "Spline", "points": [[4, 0, 0], [0, 0, 0]]}]},
      {"name": "Path2", "components": [{"type": "Spline", "points": [[4, 0, 1], [0, 0, 1]]}]}]},
    {"name": "SideCamera", "active": false, "components": [{"type": "Camera"}]},
    {"name": "Gate", "position": [1, 1, 0],
     "components": [{"type": "HorizontalRotation", "value": 70, "enabled": false},
                    {"type": "AudioSource", "clip": "door", "playOnAwake": false}]},
    {"name": "Impact", "components": [{"type": "AudioSource", "clip": "impact", "playOnAwake": false}]}]}})";

// Figures 0, 1 and 2 stand at z = -1, 0 and 1 within their group, so the first passenger of point
// 1 is at (34, 0, -1). The box is centred at half its height, which puts the feet on y = 0. The
// kinematic body lets a figure take part in collisions without being pushed over.
inline std::string Passenger(int i) {
  return R"({"name": "Man)" + std::to_string(i) + R"(", "tag": "Passengers", "position": [0, 0, )" +
         std::to_string(i - 1) + R"(], "components": [
      {"type": "BoxCollider", "size": [0.5, 1.8, 0.5], "center": [0, 0.9, 0]},
      {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
      {"type": "Animator"}]})";
}

// The children come in a fixed order that spot() and passenger() rely on: 0 pick-up, 1 drop-off, 2
// passengers. Both markers start inactive. For i = 2 the pick-up is at (60, 0, 0), the drop-off at
// (60, 0, -15) and the passengers around (64, 0, 0).
inline std::string ParkingPoint(int i) {
  // The trigger sits one level below its marker, which is why spot() takes GetChild(0) last. Its 3
  // by 6 area leaves the 2 by 4 taxi half a unit on each side and one at each end.
  const auto spot = [](const char* tag) {
    return R"({"name": "Spot", "tag": ")" + std::string(tag) +
           R"(", "components": [{"type": "BoxCollider", "size": [3, 0.2, 6], "isTrigger": true}]})";
  };
  return R"({"name": "P)" + std::to_string(i) + R"(", "position": [)" + std::to_string(30 * i) +
         R"(, 0, 0], "children": [
      {"name": "Pick", "active": false, "children": [)" +
         spot("StartPoint") + R"(]},
      {"name": "Drop", "position": [0, 0, -15], "active": false, "children": [)" +
         spot("EndPoint") + R"(]},
      {"name": "Passengers", "position": [4, 0, 0], "children": [)" +
         Passenger(0) + "," + Passenger(1) + "," + Passenger(2) + "]}]}";
}

// First collects the repeated parts as comma-separated lists, then splices them into the fixed
// text. Components refer to objects by path, such as "Canvas/GameFailed", so renaming an object
// means changing each reference to it as well. PausableLevel parses the result, so it must stay
// valid JSON.
inline std::string LevelSceneText(const LevelOptions& options) {
  std::string spawns, points, times, targets, vehicles;
  // Eight vehicle numbers, all the same taxi.
  for (int i = 0; i < 8; ++i) vehicles += std::string(i ? "," : "") + R"({"prefab": "TestTaxi"})";
  for (int i = 0; i < kParkingPoints; ++i) {
    // A comma goes before each entry but the first, since JSON allows none after the last.
    const std::string sep = i ? "," : "";
    // The spawn points lie one unit apart along x, from 0 to 6, all on the road.
    spawns += sep + R"({"name": "S)" + std::to_string(i) + R"(", "position": [)" +
              std::to_string(i) + R"(, 0.3, 100]})";
    points += sep + ParkingPoint(i);
    // With the default of 300 the list runs 300, 301, up to 306, so a test can tell from the clock
    // which level's entry was used.
    times += sep + std::to_string(options.missionTime + i);
    targets += sep + std::to_string(options.target);
  }
  // A boarding panel, inactive until its turn. `stage` is the component type that runs it, and
  // splashImage refers back to the panel itself; both fades last half a second.
  const auto panel = [](const char* name, const char* stage) {
    return R"({"name": ")" + std::string(name) + R"(", "active": false, "rect": {},
      "components": [{"type": "Image"}, {"type": ")" +
           stage + R"(", "splashImage": {"ref": "Canvas/)" + name +
           R"("}, "timeforfadeIn": 0.5, "timeforfadeOut": 0.5}]})";
  };
  // Starts 2000 units to the left, the resting place the banner checks compare with.
  const auto banner = [](const char* name) {
    return R"({"name": ")" + std::string(name) +
           R"(", "rect": {"anchoredPosition": [-2000, 0, 0]}, "components": [{"type": "Image"}]})";
  };
  // A text whose bubbleEffect starts disabled. Only the passenger's clock is created inactive.
  const auto clock = [](const char* name, bool active) {
    return R"({"name": ")" + std::string(name) + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "rect": {}, "components": [{"type": "Text"}, {"type": "bubbleEffect", "enabled": false}]})";
  };
  // Each raw piece ends at the first parenthesis followed by a quote, so brackets opened in one
  // piece are often closed in a later one. Keep them paired across the spliced calls when editing.
  return R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Controls", "rect": {}, "components": [{"type": "CanvasGroup"}]},
    {"name": "Tutorial", "active": false, "rect": {}},
    {"name": "MainControl", "rect": {}},
    )" + clock("TimeText", true) +
         "," + clock("PassengerClock", false) + R"(,
    {"name": "Earning", "rect": {}, "components": [{"type": "Text"}]},
    {"name": "Gauge", "active": false, "rect": {}, "components": [{"type": "Image", "fillAmount": 0}]},
    )" + banner("GoodJob") +
         "," + banner("GameComplete") + "," + banner("PassengerLost") + "," +
         banner("PassengerMissed") + R"(,
    {"name": "GameFailed", "rect": {"anchoredPosition": [-2000, 0, 0]},
     "components": [{"type": "Image"}],
     "children": [{"name": "Label", "rect": {}, "components": [{"type": "Text", "text": "Level Failed"}]}]},
    {"name": "DollarSign", "position": [0, 800, 0], "rect": {}},
    {"name": "Map", "rect": {}},
    {"name": "Loading0", "rect": {}, "components": [{"type": "Image", "color": [0, 0, 0, 0]}]},
    )" + panel("PickPanel1", "Fading") +
         "," + panel("PickPanel2", "Fading1") + "," + panel("DropPanel1", "FadingDrop1") + "," +
         panel("DropPanel2", "FadingDrop2") + R"(]},
  {"name": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "Warning", "active": false, "components": [{"type": "AudioSource", "playOnAwake": false}]},
  {"name": "Sound", "components": [{"type": "AudioSource", "playOnAwake": false}]},
  {"name": "Hood", "components": [{"type": "HoodScript",
    "mainCamera": {"ref": "MainCamera"}, "map": {"ref": "Canvas/Map"},
    "dollarSign": {"ref": "Canvas/DollarSign"}, "goodJob": {"ref": "Canvas/GoodJob"},
    "gameComplete": {"ref": "Canvas/GameComplete"}, "controls": {"ref": "Canvas/Controls"},
    "gameFailed": {"ref": "Canvas/GameFailed"},
    "passengermissed": {"ref": "Canvas/PassengerMissed"},
    "passengerlost": {"ref": "Canvas/PassengerLost"}, "timeText": {"ref": "Canvas/TimeText"},
    "passengerDropTime": {"ref": "Canvas/PassengerClock"},
    "passengerEarning": {"ref": "Canvas/Earning"}, "parkingImage": {"ref": "Canvas/Gauge"},
    "passengerpicPanel1": {"ref": "Canvas/PickPanel1"},
    "passengerpicPanel2": {"ref": "Canvas/PickPanel2"},
    "passengerdropPanel1": {"ref": "Canvas/DropPanel1"},
    "passengerdropPanel2": {"ref": "Canvas/DropPanel2"},
    "timeWarning": {"ref": "Warning"}, "source": {"ref": "Sound"},
    "passengerTime": 180, "missionTimes": [)" +
         times + R"(]}]},
  {"name": "Level", "components": [{"type": "GameManager",
    "loadings": [{"ref": "Canvas/Loading0"}], "parkingPoint": {"ref": "Parking"},
    "spawnPoint": {"ref": "Spawns"}, "tutorail": {"ref": "Canvas/Tutorial"},
    "mainControl": {"ref": "Canvas/MainControl"}, "vehicles": [)" +
         vehicles + R"(],
    "missionAchivement": [)" +
         targets + R"(]}]},
  {"name": "Spawns", "children": [)" +
         spawns + R"(]},
  {"name": "Parking", "children": [)" +
         points + R"(]},
  {"name": "Road", "position": [0, -0.5, 100],
   "components": [{"type": "BoxCollider", "size": [40, 0.2, 40]}]}]})";
}

// The engine with the taxi template on disk and a "Game Over" scene to end in.
class LevelTest : public ::testing::Test {
 protected:
  // A fixture that overrides this has to call it first: the folders must exist before any prefab
  // is written, and the catalog must point at them before a scene names one.
  void SetUp() override {
    const auto assets = world.dataDir() / "assets";
    std::filesystem::create_directories(assets / "prefabs");
    std::filesystem::create_directories(assets / "scenes");
    std::ofstream(assets / "prefabs" / "TestTaxi.json") << kTaxiTemplate;
    detail::AssetCatalog::Get().Configure(assets, {});
    // Holds a single plain object and no run controller, so a test can recognise the end of a run
    // by the active scene's name or by hood() being null.
    detail::AssetCatalog::Get().AddSceneText("Game Over", R"({"objects": [{"name": "Result"}]})");
  }

  void Load(const LevelOptions& options) {
    // The preferences are written before the scene loads, so its components find them when they
    // start. An option left out is skipped, not erased: a value stored earlier, by the test or a
    // previous Load, stays in force.
    if (options.level != 0) PreferenceStore::SetInt("Level", options.level);
    if (options.vehicle) PreferenceStore::SetInt("Vehicle", *options.vehicle);
    if (options.on) PreferenceStore::SetInt("On", *options.on);
    world.LoadSceneText("Game Play", LevelSceneText(options));
    world.Step();  // every Start has run
  }

  // Looked up anew at each call, so it follows the latest Load, and it is null once a scene
  // without a controller has taken over.
  HoodScript* hood() const { return HoodScript::instance.get(); }
  GameManager* manager() const { return GameManager::instance.get(); }
  // Goes through the manager, so it may only be called while a level scene is loaded; the same
  // holds for the point, spot and passenger accessors.
  GameObject* vehicle() const { return manager()->Vehicle.get(); }
  GameObject* point(int i) const { return manager()->parkingPoints[i].get(); }
  // Marker 0 is the pick-up spot and 1 the drop-off. The object is returned even while its marker
  // is inactive.
  GameObject* spot(int i, int marker) const {
    return point(i)->transform->GetChild(marker)->GetChild(0)->gameObject;
  }
  // Child 2 of a parking point is its passenger group; figure runs from 0 to 2.
  GameObject* passenger(int i, int figure) const {
    return point(i)->transform->GetChild(2)->GetChild(figure)->gameObject;
  }
  Image* gauge() const { return hood()->parkingImage.get(); }

  // Puts the taxi over a spot (or anywhere) heading `yaw` degrees about +y.
  void Place(const glm::vec3& where, float yaw = 0.0f) {
    // Sets the transform only. A test that wants the taxi moving sets the body's velocity
    // afterwards.
    vehicle()->transform->SetPosition(where);
    vehicle()->transform->SetEulerAngles({0.0f, yaw, 0.0f});
  }
  // Lifts the taxi 0.3 above the spot, the height of the spawn points. The heading defaults to 0,
  // along the spot's long side.
  void PlaceOn(GameObject* spot, float yaw = 0.0f) {
    Place(spot->transform->position() + glm::vec3(0.0f, 0.3f, 0.0f), yaw);
  }

  // Lists the indices in ascending order, and is empty when no point is active. It reads each
  // point's own flag, not those of the markers beneath it.
  std::vector<int> ActivePoints() const {
    std::vector<int> active;
    for (int i = 0; i < static_cast<int>(manager()->parkingPoints.size()); ++i) {
      if (point(i)->activeSelf()) active.push_back(i);
    }
    return active;
  }

  // One world per test, as GoogleTest builds a new fixture for each.
  TestWorld world;
};

}  // namespace curbside::testing
