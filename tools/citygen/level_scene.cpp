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

// Where the display's elements stand; the tutorial shows its copies of them
// at the same places.
const Place kClockPlace{{0, 1}, {150, -50}, {260, 72}};
const Place kPausePlace{{0, 1}, {60, -130}, {80, 80}};
const Place kMapPlace{{1, 1}, {-120, -180}, {200, 160}};
const Place kGaugePlace{{0.5, 0.5}, {0, 120}, {150, 150}};
const Place kLeftPlace{{0, 0}, {100, 110}, {150, 150}};
const Place kRightPlace{{0, 0}, {270, 110}, {150, 150}};
const Place kBrakePlace{{1, 0}, {-290, 110}, {150, 150}};
const Place kAcceleratorPlace{{1, 0}, {-110, 130}, {150, 190}};
const Place kHornPlace{{1, 0}, {-200, 290}, {110, 110}};
const Place kRewindPlace{{1, 0}, {-340, 290}, {110, 110}};
const glm::dvec4 kButtonFace{0.15, 0.17, 0.22, 0.8};
const glm::dvec4 kInk{0.1, 0.1, 0.1, 1};
const glm::dvec4 kRescueFace{0.2, 0.45, 0.75, 1.0};
// Behind a panel: the level dimmed, and no touch reaches it.
const glm::dvec4 kDim{0, 0, 0, 0.55};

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

Json Circle(glm::dvec4 color, bool raycastTarget = true) {
  Json image = Image(color, raycastTarget);
  image["shape"] = "Circle";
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

// A frame with the mini-map camera's picture inside, and under it the
// buttons (C and V) that step the main camera through its views.
const glm::dvec2 kMapPicture{192, 152};

Json MiniMapWidget() {
  const Json picture = {
      {"name", "View"},
      {"rect",
       {{"anchorMin", Json::array({0.5, 0.5})},
        {"anchorMax", Json::array({0.5, 0.5})},
        {"sizeDelta", Array(kMapPicture)}}},
      {"components", Json::array({{{"type", "RawImage"},
                                   {"raycastTarget", false},
                                   {"texture", Ref("Canvas/HUD/Map/View")}},
                                  {{"type", "RenderTexture"},
                                   {"width", static_cast<int>(kMapPicture.x * 1.5)},
                                   {"height", static_cast<int>(kMapPicture.y * 1.5)}}})}};
  return Widget("Map", kMapPlace, {Image({0.1, 0.12, 0.16, 0.85})}, Json::array({picture}));
}

Json CameraButton(const std::string& name, const Place& place, const std::string& caption,
                  const char* operation, const char* key) {
  return Widget(name, place,
                {Image({0.15, 0.17, 0.22, 0.8}),
                 Button(Json::array({Binding("Main Camera", "CamLerp", operation)})),
                 {{"type", "KeyShortcut"}, {"key", key}}},
                Json::array({Label(caption, place.size, 24)}));
}

// The vehicle's recorder: record, replay and neutral. Recording locks the
// rewind button until replay or neutral.
Json Dashboard() {
  const auto button = [](const char* name, double x, const char* caption) {
    return Widget(name, {{0, 0.5}, {x, 0}, {76, 48}},
                  {Image(kButtonFace),
                   Button(Json::array({Binding("Canvas/HUD/Dashboard", "RewindDashboard", name)}))},
                  Json::array({Label(caption, {76, 48}, 20)}));
  };
  return Widget("Dashboard", {{0, 1}, {260, -130}, {260, 56}},
                {{{"type", "VehicleDashboard"}}, {{"type", "RewindDashboard"}}},
                Json::array({button("Record", 44, "Rec"), button("Replay", 130, "Play"),
                             button("Neutral", 216, "N")}));
}

Json HoodCall(const std::string& operation) {
  return Json::array({Binding("Level", "HoodScript", operation)});
}

// A button with a caption, its click bound to `onClick`.
Json PanelButton(const std::string& name, const Place& place, const std::string& caption,
                 glm::dvec4 face, Json onClick, glm::dvec4 ink = kWhite) {
  return Widget(name, place, {Image(face), Button(std::move(onClick))},
                Json::array({Label(caption, place.size, 32, ink)}));
}

// The clocks, the pause button, the earnings, the coin sign, the map, the
// parking gauge, the dashboard and the camera buttons.
Json Display() {
  return FullScreen(
      "HUD", Json::array(),
      Json::array(
          {Widget("Clock", kClockPlace, {Text(" 0:00", 48, kWhite, "MiddleLeft"), Pulse()}),
           PanelButton("Pause", kPausePlace, "II", kButtonFace, HoodCall("pauseFunction")),
           Widget("PassengerClock", {{0.5, 1}, {0, -50}, {360, 64}},
                  {Text("00:00 sec", 40), Pulse()}, Json::array(), false),
           Widget("Earnings", {{1, 1}, {-170, -50}, {260, 64}},
                  {Text("0 xp", 44, kGold, "MiddleRight")}),
           Widget("Coin", {{1, 1}, {-330, -50}, {52, 52}},
                  {{{"type", "Image"}, {"shape", "Circle"}, {"color", Array(kGold)}}}),
           MiniMapWidget(),
           Widget("ParkingGauge", kGaugePlace,
                  {{{"type", "Image"},
                    {"shape", "Circle"},
                    {"filled", true},
                    {"fillAmount", 0},
                    {"color", Array(kGold)}}},
                  Json::array(), false),
           Dashboard(),
           CameraButton("CameraBack", {{1, 1}, {-185, -295}, {70, 50}}, "<", "OnPrevious", "v"),
           CameraButton("Camera", {{1, 1}, {-85, -295}, {110, 50}}, "View", "OnNext", "c")}));
}

Json PedalButton(const std::string& name, const Place& place, const std::string& caption,
                 const char* action, Json extra = Json::array()) {
  Json components =
      Json::array({Image(kButtonFace), Button(), {{"type", "DriveButton"}, {"action", action}}});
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
      Json::array({PedalButton("Left", kLeftPlace, "<", "SteerLeft"),
                   PedalButton("Right", kRightPlace, ">", "SteerRight"), Wheel(),
                   PedalButton("Brake", kBrakePlace, "Brake", "Brake"),
                   PedalButton("Accelerator", kAcceleratorPlace, "Gas", "Accelerate",
                               Json::array({{{"type", "ShakeOnGas"}}})),
                   Widget("Horn", kHornPlace,
                          {Circle(kGold),
                           Button(HoodCall("HornFun")),
                           {{"type", "KeyShortcut"}, {"key", "h"}}},
                          Json::array({Label("Horn", kHornPlace.size, 26, kInk)})),
                   Widget("Rewind", kRewindPlace,
                          {Circle({0.2, 0.45, 0.75, 1.0}),
                           Button(Json::array({Binding("Level", "TimeBody", "StartRewindGP")}))},
                          Json::array({Label("Rewind", kRewindPlace.size, 22)}))}));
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

// A card in the middle of a dimmed screen that takes every touch; it stays
// narrower than a portrait screen.
Json Dialog(const std::string& name, glm::dvec2 cardSize, Json children) {
  return FullScreen(
      name, {Image(kDim)},
      Json::array({Widget("Card", {{0.5, 0.5}, {0, 0}, cardSize}, {Image(kPanel)}, children)}),
      false);
}

Json Title(const std::string& text, double y, int fontSize) {
  return Widget("Title", {{0.5, 1}, {0, y}, {560, 96}}, {Text(text, fontSize)});
}

Json PauseMenu() {
  const auto row = [](const char* name, double y, const char* operation) {
    return PanelButton(name, {{0.5, 1}, {0, y}, {360, 76}}, name, kButtonFace, HoodCall(operation));
  };
  return Dialog("PauseMenu", {520, 440},
                Json::array({Title("Paused", -60, 52), row("Resume", -165, "ResumeFun"),
                             row("Restart", -255, "RestartFun"), row("Home", -345, "MenuFun")}));
}

Json ExitPanel() {
  const auto choice = [](const char* name, double x, const char* operation) {
    return PanelButton(name, {{0.5, 0}, {x, 70}, {200, 76}}, name, kButtonFace,
                       HoodCall(operation));
  };
  return Dialog("ExitPanel", {600, 300},
                Json::array({Title("Leave the level?", -80, 44), choice("Yes", -130, "Yes"),
                             choice("No", 130, "No")}));
}

Json NoVideoNotice() {
  return Dialog("NoVideo", {600, 300},
                Json::array({Title("Sorry! No Video Available", -80, 40),
                             PanelButton("Ok", {{0.5, 0}, {0, 70}, {200, 76}}, "OK", kButtonFace,
                                         HoodCall("WaitNONet"))}));
}

// One step of the tutorial: the element as the display shows it, and its
// indicator, a halo behind the element with a card that explains it and
// whose button moves on.
enum class Look { Face, Round, Clock, Map };

struct TutorialStep {
  const char* element;
  const char* elementField;
  const char* indicatorField;
  const char* advance;
  Place place;
  Look look;
  const char* caption;
  const char* explanation;
};

Json Element(const TutorialStep& step) {
  const auto shown = [&step](Json image) {
    return Widget(step.element, step.place, {std::move(image)},
                  Json::array({Label(step.caption, step.place.size, 32,
                                     step.look == Look::Round ? kInk : kWhite)}),
                  false);
  };
  switch (step.look) {
    case Look::Clock:
      // Opaque, so that the running clock behind does not show through.
      return Widget(step.element, step.place, {Image(kPanel, false)},
                    Json::array({Widget("Label", {{0.5, 0.5}, {0, 0}, step.place.size},
                                        {Text(step.caption, 48, kWhite, "MiddleLeft")})}),
                    false);
    case Look::Map:
      return shown(Image({0.1, 0.12, 0.16, 0.9}, false));
    case Look::Round:
      return shown(Circle(kGold, false));
    case Look::Face:
      break;
  }
  return shown(Image(kButtonFace, false));
}

Json Indicator(const TutorialStep& step) {
  const glm::dvec4 glow{1.0, 0.8, 0.1, 0.5};
  const Place halo{step.place.anchor, step.place.position, step.place.size + glm::dvec2(36.0)};
  Json card =
      Widget("Card", {{0.5, 0.5}, {0, -65}, {600, 210}}, {Image(kPanel)},
             Json::array(
                 {Widget("Caption", {{0.5, 1}, {0, -64}, {560, 116}}, {Text(step.explanation, 26)}),
                  PanelButton("Next", {{0.5, 0}, {0, 44}, {200, 60}}, "Next", kGold,
                              Json::array({Binding("Canvas/Tutorial", "Tutorial", step.advance)}),
                              kInk)}));
  return FullScreen(
      std::string(step.element) + "Indicator", Json::array(),
      Json::array({Widget("Halo", halo,
                          {step.look == Look::Round ? Circle(glow, false) : Image(glow, false)}),
                   card}),
      false);
}

// The run clock as the display shows it at the start of a run of over a
// minute.
std::string ClockText(int seconds) {
  const std::string secs = std::to_string(seconds % 60);
  return " " + std::to_string(seconds / 60 % 10) + ":" + (secs.size() < 2 ? "0" : "") + secs;
}

// In the order the player meets them; left comes before right.
std::vector<TutorialStep> TutorialSteps(const std::string& clock) {
  const Place camera{{0.5, 1}, {0, -50}, {150, 64}};
  return {
      {"Map", "_map", "_mapIndicator", "hideMapIndicator", kMapPlace, Look::Map, "Map",
       "The map: your taxi and the streets around it."},
      {"Clock", "_timmer", "_timmerIndicator", "hideTimeIndicator", kClockPlace, Look::Clock,
       clock.c_str(), "The clock: earn the level's fares before it runs out."},
      {"Pause", "_pauseBtn", "_pauseBtnIndicator", "hidePauseIndicator", kPausePlace, Look::Face,
       "II", "Pause: stop the clock, restart the level or go home."},
      {"Camera", "_camera", "_cameraIndicator", "hideCameraCountIndicator", camera, Look::Face,
       "Camera", "The camera follows your taxi; a side camera shows the passengers boarding."},
      {"Horn", "_horn", "_hornIndicator", "hideHornIndicator", kHornPlace, Look::Round, "Horn",
       "The horn (or H on the keyboard)."},
      {"Accelerator", "_race", "_raceButtonIndicator", "hideRaceIndicator", kAcceleratorPlace,
       Look::Face, "Gas", "Hold Gas to drive ahead (Up arrow or W)."},
      {"Brake", "_brake", "_brakeIndicator", "hideBrakeIndicator", kBrakePlace, Look::Face, "Brake",
       "Hold Brake to slow down, and longer to reverse (Down arrow or S)."},
      {"Left", "_left", "_leftButtonIndicator", "hideLeftIndicator", kLeftPlace, Look::Face, "<",
       "Steer left (Left arrow or A)."},
      {"Right", "_right", "_rightButtonIndicator", "hideRightIndicator", kRightPlace, Look::Face,
       ">", "Steer right (Right arrow or D)."},
      {"PickAndDrop", "_pick", "_pickIndicator", "hidePickIndicator", kGaugePlace, Look::Round, "P",
       "Stop on the marker beside the passengers until this ring is full, then drive them to "
       "theirs."},
  };
}

// The overlay of a first run of level 1; its Tutorial reveals the steps.
Json TutorialOverlay(int firstLevelSeconds) {
  const std::string at = "Canvas/Tutorial/";
  Json tutorial = {{"type", "Tutorial"},
                   {"_tutorial", Ref("Canvas/Tutorial")},
                   {"_mainControl", Ref("Canvas/Controls")},
                   {"_audioSource", Ref("SoundEffects/TutorialSound")},
                   {"skipButton", Ref(at + "Skip")}};
  Json indicators = Json::array();
  Json elements = Json::array();
  const std::string clock = ClockText(firstLevelSeconds);
  for (const TutorialStep& step : TutorialSteps(clock)) {
    tutorial[step.elementField] = Ref(at + step.element);
    tutorial[step.indicatorField] = Ref(at + step.element + "Indicator");
    indicators.push_back(Indicator(step));
    elements.push_back(Element(step));
  }
  Json children = indicators;
  for (Json& element : elements) children.push_back(element);
  children.push_back(PanelButton("Skip", {{0.5, 1}, {0, -130}, {180, 64}}, "Skip", kButtonFace,
                                 Json::array({Binding("Canvas/Tutorial", "Tutorial", "OnSkip")})));
  return FullScreen("Tutorial", {Image({0, 0, 0, 0.6}), tutorial}, children, false);
}

// The rescue offer after a fall into the water. Its first child is the
// gauge that drains while the offer stands.
Json SaveMe() {
  return Widget(
      "SaveMe", {{0.5, 0.5}, {0, 0}, {640, 400}},
      {Image(kPanel), {{"type", "RescueOffer"}, {"offerTime", 8}}},
      Json::array({Widget("Gauge", {{0.5, 0.5}, {0, 30}, {120, 120}},
                          {{{"type", "Image"},
                            {"shape", "Circle"},
                            {"filled", true},
                            {"fillAmount", 1},
                            {"color", Array(kGold)}}}),
                   Widget("Title", {{0.5, 0.5}, {0, 150}, {600, 70}}, {Text("Save me?", 48)}),
                   Widget("Message", {{0.5, 0.5}, {0, -60}, {600, 44}},
                          {Text("A video rewinds you out of the water", 24)}),
                   PanelButton("Watch", {{0.5, 0.5}, {-150, -140}, {260, 76}}, "Watch Video",
                               kRescueFace, HoodCall("StartRewind")),
                   PanelButton("NoThanks", {{0.5, 0.5}, {150, -140}, {260, 76}}, "No Thanks",
                               kRescueFace, HoodCall("WatchNotNow"))}),
      false);
}

Json Panels(int firstLevelSeconds) {
  return Json::array(
      {TutorialOverlay(firstLevelSeconds), PauseMenu(), ExitPanel(), SaveMe(), NoVideoNotice()});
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

Json CanvasObject(int firstLevelSeconds) {
  Json children = Json::array({Display(), Controls()});
  for (Json& banner : Banners()) children.push_back(banner);
  for (Json& stage : StageObjects()) children.push_back(stage);
  // Above the boarding covers, so that a panel opened while a cover is up
  // can be seen.
  for (Json& panel : Panels(firstLevelSeconds)) children.push_back(panel);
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

// The main camera glides (CamLerp) to the view the player picked; each view
// is a rig of its own that trails the vehicle, the first one the chase view.
Json MainCamera() {
  return {{"name", "Main Camera"},
          {"position", Json::array({0, 20, 0})},
          {"components",
           Json::array({{{"type", "Camera"},
                         {"depth", 0},
                         {"fieldOfView", 60},
                         {"farClipPlane", 1200},
                         {"cullingMask", kWithoutMiniMap}},
                        {{"type", "CameraShaker"}},
                        {{"type", "CamLerp"}, {"parent", Ref("CameraViews")}, {"time2reach", 0.6}},
                        {{"type", "AudioListener"}}})}};
}

Json CameraViews() {
  const struct {
    const char* name;
    double distance;
    double height;
  } views[] = {{"Chase", 7.5, 3.2}, {"Far", 14.0, 6.5}, {"Low", 5.0, 1.7}};
  Json children = Json::array();
  for (const auto& view : views) {
    children.push_back({{"name", view.name},
                        {"position", Json::array({0, 20, 0})},
                        {"components", Json::array({{{"type", "SmoothFollowCamera"},
                                                     {"distance", view.distance},
                                                     {"height", view.height},
                                                     {"heightDamping", 2},
                                                     {"rotationDamping", 3}}})}});
  }
  return {{"name", "CameraViews"}, {"children", children}};
}

// Straight down over the vehicle, into the HUD's map; no shadows, which
// would only blot the streets at that scale.
Json MiniMapCamera() {
  return {{"name", "MiniMap Camera"},
          {"components", Json::array({{{"type", "Camera"},
                                       {"orthographic", true},
                                       {"orthographicSize", 90},
                                       {"nearClipPlane", 1},
                                       {"farClipPlane", 400},
                                       {"renderShadows", false},
                                       {"backgroundColor", Json::array({0.36, 0.52, 0.30, 1.0})},
                                       {"targetTexture", Ref("Canvas/HUD/Map/View")}},
                                      {{"type", "MiniMap"},
                                       {"layer", kMiniMapLayer},
                                       {"iconSize", 18},
                                       {"routeWidth", 6}}})}};
}

Json VehicleTemplates(VehicleNumbering numbering) {
  Json vehicles = Json::array();
  if (numbering == VehicleNumbering::FromOne) vehicles.push_back({{"prefab", "Taxi0"}});
  for (int k = 0; k < kVehicles; ++k) vehicles.push_back({{"prefab", "Taxi" + std::to_string(k)}});
  return vehicles;
}

Json GameManagerObject(const City& city, const std::vector<LevelPlan>& levels,
                       VehicleNumbering numbering) {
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
          {"vehicles", VehicleTemplates(numbering)},
          {"childPassengers", children},
          {"missionAchivement", targets}};
}

Json HoodScriptComponent(const std::vector<LevelPlan>& levels) {
  Json times = Json::array();
  for (const LevelPlan& level : levels) times.push_back(level.missionTime);
  return {{"type", "HoodScript"},
          {"mainCamera", Ref("Main Camera")},
          {"rewindButton", Ref("Canvas/Controls/Rewind")},
          {"water", Ref("City/Harbour/Water")},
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

Json LevelObject(const City& city, const std::vector<LevelPlan>& levels,
                 VehicleNumbering numbering) {
  return {{"name", "Level"},
          {"components", Json::array({HoodScriptComponent(levels),
                                      GameManagerObject(city, levels, numbering),
                                      {{"type", "TimeBody"}, {"recordTime", 5}}})}};
}

// The run's sound effects under one holder, which the "Sound" setting
// switches on or off as the level starts.
Json SoundEffectsObject() {
  Json tutorialSound = {
      {"name", "TutorialSound"},
      {"components",
       Json::array({{{"type", "AudioSource"}, {"clip", "ui_click"}, {"playOnAwake", false}}})}};
  Json warning = {{"name", "TimeWarning"},
                  {"active", false},
                  {"components", Json::array({{{"type", "AudioSource"},
                                               {"clip", "warning_beep"},
                                               {"loop", true},
                                               {"playOnAwake", true}}})}};
  return {{"name", "SoundEffects"},
          {"components", Json::array({{{"type", "AudioSource"}, {"playOnAwake", false}}})},
          {"children", Json::array({warning, tutorialSound})}};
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

std::string GamePlaySceneJson(const City& city, VehicleNumbering numbering) {
  const std::vector<LevelPlan> levels = PlanLevels(city);
  const Json scene = {{"objects", Json::array({{{"prefab", "City"}},
                                               Sun(),
                                               MainCamera(),
                                               CameraViews(),
                                               MiniMapCamera(),
                                               LevelObject(city, levels, numbering),
                                               SoundEffectsObject(),
                                               SettingsObject(),
                                               CanvasObject(levels.front().missionTime)})}};
  const std::string templates =
      numbering == VehicleNumbering::FromZero
          ? "// Vehicle templates by the stored \"Vehicle\" counted from 0, as the showroom stores "
            "it.\n"
          : "// Vehicle templates by the stored \"Vehicle\" counted from 1, as the placement-test\n"
            "// showroom stores it; entry 0, for a \"Vehicle\" never stored, is the first "
            "vehicle.\n";
  return "// The level scene of every level, made by tools/citygen; regenerate, do not edit.\n"
         "// Level tables (missionTimes, missionAchivement) are planned on the city's lanes.\n" +
         templates + FormatJson(scene) + "\n";
}

}  // namespace citygen
