#include "tools/levelgen/driving_controls.h"

#include "tools/levelgen/hud_places.h"

namespace levelgen {

namespace {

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

}  // namespace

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

}  // namespace levelgen
