#include "tools/citygen/level_scene.h"

#include "tools/citygen/level_plan.h"
#include "tools/citygen/scene_json.h"
#include "tools/citygen/vehicles.h"

namespace citygen {

namespace {

const glm::dvec4 kWhite{1.0, 1.0, 1.0, 1.0};
const glm::dvec4 kGold{1.0, 0.8, 0.1, 1.0};
const glm::dvec4 kPanel{0.08, 0.1, 0.16, 0.92};
// Banners wait off-screen to the left; they slide in to the middle.
const glm::dvec2 kBannerHidden{-2000.0, 0.0};

struct Place {
  glm::dvec2 anchor{0.5, 0.5};
  glm::dvec2 position{0.0};
  glm::dvec2 size{100.0};
};

Json Widget(const std::string& name, const Place& place, Json components,
            Json children = Json::array(), bool active = true) {
  Json object = {{"name", name}};
  if (!active) object["active"] = false;
  object["rect"] = {{"anchorMin", Array(place.anchor)},
                    {"anchorMax", Array(place.anchor)},
                    {"anchoredPosition", Json::array({place.position.x, place.position.y, 0})},
                    {"sizeDelta", Array(place.size)}};
  object["components"] = std::move(components);
  if (!children.empty()) object["children"] = std::move(children);
  return object;
}

Json FullScreen(const std::string& name, Json components, Json children = Json::array(),
                bool active = true) {
  Json object = {{"name", name}};
  if (!active) object["active"] = false;
  object["rect"] = {{"anchorMin", Json::array({0, 0})},
                    {"anchorMax", Json::array({1, 1})},
                    {"sizeDelta", Json::array({0, 0})}};
  object["components"] = std::move(components);
  if (!children.empty()) object["children"] = std::move(children);
  return object;
}

Json Image(glm::dvec4 color, bool raycastTarget = true) {
  Json image = {{"type", "Image"}, {"color", Array(color)}};
  if (!raycastTarget) image["raycastTarget"] = false;
  return image;
}

Json Text(const std::string& text, int fontSize, glm::dvec4 color = kWhite,
          const char* alignment = "MiddleCenter") {
  return {{"type", "Text"}, {"text", text},           {"fontSize", fontSize},
          {"bold", true},   {"alignment", alignment}, {"color", Array(color)}};
}

Json Label(const std::string& text, glm::dvec2 size, int fontSize, glm::dvec4 color = kWhite) {
  return Widget("Label", {{0.5, 0.5}, {0, 0}, size}, {Text(text, fontSize, color)});
}

Json Binding(const std::string& target, const std::string& component,
             const std::string& operation) {
  return {{"target", Ref(target)}, {"component", component}, {"operation", operation}};
}

Json Button(Json onClick = Json::array()) {
  return {{"type", "Button"}, {"onClick", std::move(onClick)}};
}

Json Pulse() {
  return {{"type", "bubbleEffect"}, {"enabled", false}};
}

// The clocks, the earnings, the coin sign, the map and the parking gauge.
Json Display() {
  return FullScreen(
      "HUD", Json::array(),
      Json::array(
          {Widget("Clock", {{0, 1}, {150, -50}, {260, 72}},
                  {Text(" 0:00", 48, kWhite, "MiddleLeft"), Pulse()}),
           Widget("PassengerClock", {{0.5, 1}, {0, -50}, {360, 64}},
                  {Text("00:00 sec", 40), Pulse()}, Json::array(), false),
           Widget("Earnings", {{1, 1}, {-170, -50}, {260, 64}},
                  {Text("0 xp", 44, kGold, "MiddleRight")}),
           Widget("Coin", {{1, 1}, {-330, -50}, {52, 52}},
                  {{{"type", "Image"}, {"shape", "Circle"}, {"color", Array(kGold)}}}),
           Widget("Map", {{1, 1}, {-120, -180}, {200, 160}}, {Image({0.1, 0.12, 0.16, 0.7})}),
           Widget("ParkingGauge", {{0.5, 0.5}, {0, 120}, {150, 150}},
                  {{{"type", "Image"},
                    {"shape", "Circle"},
                    {"filled", true},
                    {"fillAmount", 0},
                    {"color", Array(kGold)}}},
                  Json::array(), false)}));
}

Json PedalButton(const std::string& name, const Place& place, const std::string& caption,
                 const char* action, Json extra = Json::array()) {
  Json components = Json::array(
      {Image({0.15, 0.17, 0.22, 0.8}), Button(), {{"type", "DriveButton"}, {"action", action}}});
  for (Json& component : extra) components.push_back(component);
  return Widget(name, place, components, Json::array({Label(caption, place.size, 30)}));
}

// Where the arrows are; the steering mode shows one or the other.
Json Wheel() {
  return Widget(
      "SteeringWheel", {{0, 0}, {200, 150}, {240, 240}},
      {{{"type", "Image"}, {"shape", "Circle"}, {"color", Json::array({0.15, 0.17, 0.22, 0.8})}},
       {{"type", "SteeringWheel"}}},
      Json::array({Widget("Grip", {{0.5, 1}, {0, -20}, {40, 40}},
                          {{{"type", "Image"},
                            {"shape", "Circle"},
                            {"raycastTarget", false},
                            {"color", Array(kGold)}}})}),
      false);
}

Json Controls() {
  const std::string at = "Canvas/Controls/";
  Json steering = {{"type", "SteeringControls"},
                   {"buttons", Json::array({Ref(at + "Left"), Ref(at + "Right")})},
                   {"wheel", Ref(at + "SteeringWheel")}};
  Json controls = FullScreen(
      "Controls", Json::array({{{"type", "CanvasGroup"}}, steering}),
      Json::array({PedalButton("Left", {{0, 0}, {110, 110}, {150, 150}}, "<", "SteerLeft"),
                   PedalButton("Right", {{0, 0}, {290, 110}, {150, 150}}, ">", "SteerRight"),
                   Wheel(),
                   PedalButton("Brake", {{1, 0}, {-290, 110}, {150, 150}}, "Brake", "Brake"),
                   PedalButton("Accelerator", {{1, 0}, {-110, 130}, {150, 190}}, "Gas",
                               "Accelerate", Json::array({{{"type", "ShakeOnGas"}}})),
                   Widget("Horn", {{1, 0}, {-200, 290}, {110, 110}},
                          {{{"type", "Image"}, {"shape", "Circle"}, {"color", Array(kGold)}},
                           Button(Json::array({Binding("Level", "HoodScript", "HornFun")})),
                           {{"type", "KeyShortcut"}, {"key", "h"}}},
                          Json::array({Label("Horn", {110, 110}, 26, {0.1, 0.1, 0.1, 1})}))}));
  return controls;
}

Json Banner(const std::string& name, const std::string& caption, glm::dvec4 color,
            Json extra = Json::array()) {
  Json components = Json::array({Image(color)});
  for (Json& component : extra) components.push_back(component);
  return Widget(name, {{0.5, 0.62}, kBannerHidden, {620, 150}}, components,
                Json::array({Label(caption, {600, 140}, 56)}));
}

Json Banners() {
  return Json::array(
      {Banner("GoodJob", "Good Job!", {0.15, 0.55, 0.25, 0.95}),
       Banner("GameComplete", "Level Complete", {0.85, 0.6, 0.1, 0.95}),
       Banner("GameFailed", "Level Failed", {0.7, 0.15, 0.15, 0.95}),
       Banner("PassengerMissed", "Passenger Missed", {0.55, 0.3, 0.15, 0.95},
              Json::array({Button(Json::array({Binding("Level", "HoodScript", "Goaway")}))})),
       Banner("PassengerLost", "Passenger Lost", {0.45, 0.2, 0.45, 0.95})});
}

// Placeholders of the panels other screens of the run fill in.
Json Placeholder(const std::string& name, const std::string& caption,
                 Json children = Json::array()) {
  children.insert(children.begin(), Label(caption, {600, 90}, 48));
  return Widget(name, {{0.5, 0.5}, {0, 0}, {640, 400}}, {Image(kPanel)}, children, false);
}

Json Panels() {
  Json saveMe = Placeholder(
      "SaveMe", "Save me?",
      Json::array({Widget(
          "Gauge", {{0.5, 0.5}, {0, -80}, {120, 120}},
          {{{"type", "Image"}, {"shape", "Circle"}, {"filled", true}, {"color", Array(kGold)}}})}));
  // The gauge is the first child.
  std::swap(saveMe["children"][0], saveMe["children"][1]);
  return Json::array({Placeholder("Tutorial", "Tutorial"), Placeholder("PauseMenu", "Paused"),
                      Placeholder("ExitPanel", "Leave the level?"), saveMe,
                      Placeholder("NoVideo", "Sorry! No Video Available")});
}

// The four boarding stages; each fades its own white cover over the screen.
Json StageObjects() {
  const struct {
    const char* panel;
    const char* stage;
  } stages[] = {{"PickUp1", "Fading"},
                {"PickUp2", "Fading1"},
                {"DropOff1", "FadingDrop1"},
                {"DropOff2", "FadingDrop2"}};
  Json objects = Json::array();
  for (const auto& stage : stages) {
    const std::string cover = std::string(stage.panel) + "Cover";
    objects.push_back(FullScreen(stage.panel,
                                 Json::array({Image({1, 1, 1, 0}, false),
                                              {{"type", stage.stage},
                                               {"splashImage", Ref("Canvas/" + cover)},
                                               {"timeforfadeIn", 0.5},
                                               {"timeforfadeOut", 0.5}}}),
                                 Json::array(), false));
  }
  for (const auto& stage : stages) {
    objects.push_back(FullScreen(std::string(stage.panel) + "Cover", {Image(kWhite, false)},
                                 Json::array(), false));
  }
  return objects;
}

Json CanvasObject() {
  Json children = Json::array({Display(), Controls()});
  for (Json& banner : Banners()) children.push_back(banner);
  for (Json& panel : Panels()) children.push_back(panel);
  for (Json& stage : StageObjects()) children.push_back(stage);
  children.push_back(
      {{"prefab", "LoadingScreen"}, {"name", "LoadingToGamePlay"}, {"active", false}});
  children.push_back(
      {{"prefab", "LoadingScreen"}, {"name", "LoadingToVehicleSelection"}, {"active", false}});
  return {{"name", "Canvas"},
          {"components", Json::array({{{"type", "Canvas"}}})},
          {"children", children}};
}

// An afternoon sun from the north-east, low enough for long shadows across
// the streets, with a bright sky so that the faces turned from it still
// show their colours. The first level's taxi heads west with its kerb side
// north: the chase and side cameras both see sunlit faces.
Json Sun() {
  return {{"name", "Sun"},
          {"rotation", Json::array({-45, 120, 0})},
          {"components",
           Json::array({{{"type", "Light"},
                         {"color", Json::array({1.0, 0.94, 0.84, 1.0})},
                         {"intensity", 0.85},
                         {"shadows", "Soft"},
                         {"shadowStrength", 0.75},
                         {"ambientSkyColor", Json::array({0.55, 0.6, 0.7, 1.0})},
                         {"ambientGroundColor", Json::array({0.35, 0.32, 0.28, 1.0})}}})}};
}

Json MainCamera() {
  return {
      {"name", "Main Camera"},
      {"position", Json::array({0, 20, 0})},
      {"components",
       Json::array({{{"type", "Camera"}, {"depth", 0}, {"fieldOfView", 60}, {"farClipPlane", 1200}},
                    {{"type", "CameraShaker"}},
                    {{"type", "SmoothFollowCamera"},
                     {"distance", 7.5},
                     {"height", 3.2},
                     {"heightDamping", 2},
                     {"rotationDamping", 3}},
                    {{"type", "AudioListener"}}})}};
}

Json GameManagerObject(const City& city, const std::vector<LevelPlan>& levels) {
  Json vehicles = Json::array();
  for (int k = 0; k < kVehicles; ++k) vehicles.push_back({{"prefab", "Taxi" + std::to_string(k)}});
  Json children = Json::array();
  for (std::size_t k = 0; k < city.parkingPoints.size(); ++k) {
    children.push_back(Ref("City/ParkingPoints/Parking" + std::to_string(k + 1) + "/Passengers"));
  }
  Json targets = Json::array();
  for (const LevelPlan& level : levels) targets.push_back(level.target);
  Json loadings = Json::array();
  for (const char* cover : {"PickUp1Cover", "PickUp2Cover", "DropOff1Cover", "DropOff2Cover"}) {
    loadings.push_back(Ref(std::string("Canvas/") + cover));
  }
  return {{"type", "GameManager"},
          {"loadings", loadings},
          {"parkingPoint", Ref("City/ParkingPoints")},
          {"spawnPoint", Ref("City/SpawnPoints")},
          {"tutorail", Ref("Canvas/Tutorial")},
          {"mainControl", Ref("Canvas/Controls")},
          {"vehicles", vehicles},
          {"childPassengers", children},
          {"missionAchivement", targets}};
}

Json HoodScriptComponent(const std::vector<LevelPlan>& levels) {
  Json times = Json::array();
  for (const LevelPlan& level : levels) times.push_back(level.missionTime);
  return {{"type", "HoodScript"},
          {"mainCamera", Ref("Main Camera")},
          {"savemeImage", Ref("Canvas/SaveMe")},
          {"pauseMenu", Ref("Canvas/PauseMenu")},
          {"map", Ref("Canvas/HUD/Map")},
          {"loadingtoGP", Ref("Canvas/LoadingToGamePlay")},
          {"loadingtoVS", Ref("Canvas/LoadingToVehicleSelection")},
          {"dollarSign", Ref("Canvas/HUD/Coin")},
          {"noVideo", Ref("Canvas/NoVideo")},
          {"exitpanel", Ref("Canvas/ExitPanel")},
          {"goodJob", Ref("Canvas/GoodJob")},
          {"gameComplete", Ref("Canvas/GameComplete")},
          {"gameFailed", Ref("Canvas/GameFailed")},
          {"controls", Ref("Canvas/Controls")},
          {"passengermissed", Ref("Canvas/PassengerMissed")},
          {"passengerlost", Ref("Canvas/PassengerLost")},
          {"timeText", Ref("Canvas/HUD/Clock")},
          {"passengerDropTime", Ref("Canvas/HUD/PassengerClock")},
          {"passengerEarning", Ref("Canvas/HUD/Earnings")},
          {"parkingImage", Ref("Canvas/HUD/ParkingGauge")},
          {"passengerpicPanel1", Ref("Canvas/PickUp1")},
          {"passengerpicPanel2", Ref("Canvas/PickUp2")},
          {"passengerdropPanel1", Ref("Canvas/DropOff1")},
          {"passengerdropPanel2", Ref("Canvas/DropOff2")},
          {"buttonclick", "ui_click"},
          {"dollarEffect", "fare_chime"},
          {"hornEffect", "horn"},
          {"passengerTime", 180},
          {"timeWarning", Ref("SoundEffects/TimeWarning")},
          {"source", Ref("SoundEffects")},
          {"missionTimes", times}};
}

Json LevelObject(const City& city) {
  const std::vector<LevelPlan> levels = PlanLevels(city);
  return {
      {"name", "Level"},
      {"components", Json::array({HoodScriptComponent(levels), GameManagerObject(city, levels)})}};
}

// The run's sound effects under one holder, which the "Sound" setting
// switches on or off as the level starts.
Json SoundEffectsObject() {
  Json warning = {{"name", "TimeWarning"},
                  {"active", false},
                  {"components", Json::array({{{"type", "AudioSource"},
                                               {"clip", "warning_beep"},
                                               {"loop", true},
                                               {"playOnAwake", true}}})}};
  return {{"name", "SoundEffects"},
          {"components", Json::array({{{"type", "AudioSource"}, {"playOnAwake", false}}})},
          {"children", Json::array({warning})}};
}

// The stored settings as the level starts: sound effects, and the sun's
// shadows by the graphics level. The level has no music of its own; the
// music player that outlives the scenes follows "Music" itself.
Json SettingsObject() {
  return {{"name", "Settings"},
          {"components", Json::array({{{"type", "CheckQualitySettingsOnGamePlay"},
                                       {"directionalLight", Ref("Sun")},
                                       {"soundSource", Ref("SoundEffects")}}})}};
}

}  // namespace

std::string GamePlaySceneJson(const City& city) {
  const Json scene = {{"objects", Json::array({{{"prefab", "City"}},
                                               Sun(),
                                               MainCamera(),
                                               LevelObject(city),
                                               SoundEffectsObject(),
                                               SettingsObject(),
                                               CanvasObject()})}};
  return "// The level scene of every level, made by tools/citygen; regenerate, do not edit.\n"
         "// Level tables (missionTimes, missionAchivement) are planned on the city's lanes.\n" +
         FormatJson(scene) + "\n";
}

}  // namespace citygen
