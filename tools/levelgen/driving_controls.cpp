/*
 * Lays out the driving controls as one full-screen group under the canvas, together with the key
 * legend. Two components on the group manage its children: SteeringControls holds the arrows and
 * the wheel, and DeviceControls holds the touch controls and the legend. They find the children by
 * path, so a child's name has to agree with the references built in Controls. The level's
 * controller also refers to the group itself and to its Rewind button.
 */
#include "tools/levelgen/driving_controls.h"

#include <vector>

#include "tools/levelgen/hud_places.h"

namespace levelgen {

namespace {

// Each on-screen control has a group of its own, which DeviceControls
// turns down where there is no touch screen.
Json OwnGroup() {
  return {{"type", "CanvasGroup"}};
}

// The name is what references use, the caption is what the player reads and the action is what
// DriveButton receives; they may differ, as in Accelerator, "Gas" and "Accelerate". Extra
// components go after the common four.
Json PedalButton(const std::string& name, const Place& place, const std::string& caption,
                 const char* action, Json extra = Json::array()) {
  Json components = Json::array(
      {Image(kButtonFace), Button(), {{"type", "DriveButton"}, {"action", action}}, OwnGroup()});
  for (Json& component : extra) components.push_back(component);
  return Widget(name, place, components, Json::array({Label(caption, place.size, 30)}));
}

// Where the arrows are; the steering mode shows one or the other.
Json Wheel() {
  return Widget(
      "SteeringWheel", kWheelPlace,
      {{{"type", "Image"}, {"shape", "Circle"}, {"color", Array({0.15, 0.17, 0.22, 0.8})}},
       {{"type", "SteeringWheel"}},
       OwnGroup()},
      Json::array({Widget("Grip", {{0.5, 1}, {0, -20}, {40, 40}},
                          {{{"type", "Image"},
                            {"shape", "Circle"},
                            {"raycastTarget", false},
                            {"color", Array(kGold)}}})}),
      false);
}

// One line of the key legend: the keys, as SDL names them, and what they do.
struct KeyLine {
  const char* name;
  const char* keys;
  const char* action;
};

// The keyboard's driving keys, in the order of the on-screen controls.
const std::vector<KeyLine>& KeyLines() {
  // Static, because the function returns a reference that must outlive the call.
  static const std::vector<KeyLine> lines = {
      {"Gas", "W / Up", "gas"},
      {"Brake", "S / Down", "brake"},
      {"SteerLeft", "A / Left", "steer left"},
      {"SteerRight", "D / Right", "steer right"},
      {"Handbrake", "Space", "handbrake"},
      {"Horn", "H", "horn"},
      {"Rewind", "Z", "rewind (hold)"},
  };
  return lines;
}

// Each line is a row with two texts, the keys right-aligned and the action left-aligned, so that
// they meet at a common gap. Places give centres: the keys span 2 to 94 across the row and the
// action 104 to 256.
Json KeyLegend() {
  constexpr double kLine = 24.0;
  Json lines = Json::array();
  // Rows step down by 25, from -18 to -168 for the seventh. That last row ends at -180, inside the
  // legend's height of 190; an eighth would need a taller legend.
  double y = -18.0;
  for (const KeyLine& line : KeyLines()) {
    lines.push_back(Widget(line.name, {{0.5, 1}, {0, y}, {260, kLine}}, Json::array(),
                           Json::array({Widget("Keys", {{0, 0.5}, {48, 0}, {92, kLine}},
                                               {Text(line.keys, 17, kGold, "MiddleRight")}),
                                        Widget("Action", {{0, 0.5}, {180, 0}, {152, kLine}},
                                               {Text(line.action, 17, kWhite, "MiddleLeft")})})));
    y -= kLine + 1.0;
  }
  return Widget("Keys", kKeyLegendPlace, {Image({0.08, 0.1, 0.16, 0.6}, false)}, lines, false);
}

}  // namespace

Json Controls() {
  const std::string at = "Canvas/Controls/";
  Json steering = {{"type", "SteeringControls"},
                   {"buttons", Json::array({Ref(at + "Left"), Ref(at + "Right")})},
                   {"wheel", Ref(at + "SteeringWheel")}};
  Json fit = {{"type", "DeviceControls"}, {"keyLegend", Ref(at + "Keys")}};
  fit["touchControls"] = Json::array();
  // Both arrows and the wheel are listed, whichever the steering mode shows. Each name here is a
  // child that carries its own CanvasGroup; a new touch control needs both the group and an entry
  // here.
  for (const char* control :
       {"Left", "Right", "SteeringWheel", "Brake", "Accelerator", "Horn", "Rewind"}) {
    fit["touchControls"].push_back(Ref(at + control));
  }
  return FullScreen(
      "Controls", Json::array({{{"type", "CanvasGroup"}}, steering, fit}),
      Json::array({PedalButton("Left", kLeftPlace, "<", "SteerLeft"),
                   PedalButton("Right", kRightPlace, ">", "SteerRight"), Wheel(),
                   PedalButton("Brake", kBrakePlace, "Brake", "Brake"),
                   PedalButton("Accelerator", kAcceleratorPlace, "Gas", "Accelerate",
                               Json::array({{{"type", "ShakeOnGas"}}})),
                   Widget("Horn", kHornPlace,
                          {Circle(kGold),
                           Button(HoodCall("HornFun")),
                           {{"type", "KeyShortcut"}, {"key", "h"}},
                           OwnGroup()},
                          Json::array({Label("Horn", kHornPlace.size, 26, kInk)})),
                   Widget("Rewind", kRewindPlace,
                          {Circle({0.2, 0.45, 0.75, 1.0}),
                           Button(Json::array({Binding("Level", "TimeBody", "StartRewindGP")})),
                           OwnGroup()},
                          Json::array({Label("Rewind", kRewindPlace.size, 22)})),
                   KeyLegend()}));
}

}  // namespace levelgen
