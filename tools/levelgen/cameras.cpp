#include "tools/levelgen/cameras.h"

#include "tools/citygen/scene_json.h"

namespace levelgen {

namespace {
// A taxi at full lock turns faster than the views' heading catches up; held
// to this, a turn is still watched from behind.
constexpr double kMostLag = 20.0;  // degrees
}  // namespace

// The main camera glides (CamLerp) to the view the player picked; each view
// is a rig of its own that trails the vehicle, the first one the chase view.
// Where the far plane cuts the sky's lowest band, the camera clears to that
// band's colour as the sun lights it.
Json MainCamera() {
  return {{"name", "Main Camera"},
          {"position", Json::array({0, 20, 0})},
          {"components",
           Json::array({{{"type", "Camera"},
                         {"depth", 0},
                         {"fieldOfView", 60},
                         {"farClipPlane", 1200},
                         {"backgroundColor", Json::array({0.69, 0.78, 0.93, 1.0})},
                         {"cullingMask", citygen::kWithoutMiniMap}},
                        {{"type", "CameraShaker"}},
                        {{"type", "CamLerp"}, {"parent", Ref("CameraViews")}, {"time2reach", 0.6}},
                        {{"type", "AudioListener"}}})}};
}

Json CameraViews(double lowest) {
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
                                                     {"rotationDamping", 3},
                                                     {"lowest", lowest},
                                                     {"mostLag", kMostLag}}})}});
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
                                       {"layer", citygen::kMiniMapLayer},
                                       {"iconSize", 18},
                                       {"routeWidth", 6}}})}};
}

}  // namespace levelgen
