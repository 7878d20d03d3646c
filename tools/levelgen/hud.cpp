/*
 * Builds the HUD, a full-screen group whose widgets are mostly placed by the shared constants in
 * hud_places.h. Other objects reach these widgets by path: the level's controller refers to the
 * clocks, earnings, coin, gauge and map, and the mini-map camera draws into Canvas/HUD/Map/View.
 * Buttons go the other way and name the object, component and operation they call. Renaming a
 * widget therefore means changing the references to it as well.
 */
#include "tools/levelgen/hud.h"

#include "tools/levelgen/hud_places.h"

namespace levelgen {

namespace {

// Added to both clocks, switched off to begin with.
Json Pulse() {
  return {{"type", "bubbleEffect"}, {"enabled", false}};
}

// A frame with the mini-map camera's picture inside, and under it the
// buttons (C and V) that step the main camera through its views.
const glm::dvec2 kMapPicture{192, 152};

// The View child holds both the RenderTexture and the RawImage that shows it, so the image's
// texture refers to its own object. The mini-map camera targets that same path, which is how its
// picture gets here.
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
  // The frame is 200 x 160 and the picture 192 x 152, which leaves a border of 4 on every side.
  // The texture has one and a half times the picture's size, 288 x 228.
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
  // The name serves twice, as the widget's name and as the RewindDashboard operation it calls, so
  // it can't be changed for looks; the caption can.
  const auto button = [](const char* name, double x, const char* caption) {
    return Widget(name, {{0, 0.5}, {x, 0}, {76, 48}},
                  {Image(kButtonFace),
                   Button(Json::array({Binding("Canvas/HUD/Dashboard", "RewindDashboard", name)}))},
                  Json::array({Label(caption, {76, 48}, 20)}));
  };
  // Buttons 76 wide at 44, 130 and 216 fill the width of 260 with gaps of 10 and margins of 6.
  return Widget("Dashboard", {{0, 1}, {260, -130}, {260, 56}},
                {{{"type", "VehicleDashboard"}}, {{"type", "RewindDashboard"}}},
                Json::array({button("Record", 44, "Rec"), button("Replay", 130, "Play"),
                             button("Neutral", 216, "N")}));
}

// The keyboard's Pause key, which is also a controller's Start, presses it.
Json PauseButton() {
  // PanelButton takes no extra components, so the shortcut is added to its finished list.
  Json button = PanelButton("Pause", kPausePlace, "II", kButtonFace, HoodCall("pauseFunction"));
  button["components"].push_back({{"type", "KeyShortcut"}, {"key", "pause"}});
  return button;
}

}  // namespace

Json Display() {
  return FullScreen(
      "HUD", Json::array(),
      Json::array({Widget("Clock", kClockPlace, {Text(" 0:00", 48, kWhite, "MiddleLeft"), Pulse()}),
                   PauseButton(),
                   Widget("PassengerClock", kPassengerClockPlace, {Text("00:00 sec", 40), Pulse()},
                          Json::array(), false),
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
                   Widget("Speedometer", kSpeedometerPlace,
                          {Text("0 km/h", 40, kWhite, "MiddleLeft"), {{"type", "Speedometer"}}}),
                   CameraButton("CameraBack", kCameraBackPlace, "<", "OnPrevious", "v"),
                   CameraButton("Camera", kCameraPlace, "View", "OnNext", "c")}));
}

}  // namespace levelgen
