/*
 * Builds the five banners as coloured, captioned cards that share one hidden place, 2000 units to
 * the left of their anchor. PassengerMissed alone takes an extra component, a button that calls
 * Goaway on the Level object's HoodScript. The level's controller finds the banners by path, such
 * as Canvas/GoodJob, so the names must match there.
 */
#include "tools/levelgen/banners.h"

namespace levelgen {

namespace {

// Banners wait off-screen to the left; they slide in to the middle.
const glm::dvec2 kBannerHidden{-2000.0, 0.0};

Json Banner(const std::string& name, const std::string& caption, glm::dvec4 color,
            Json extra = Json::array()) {
  Json components = Json::array({Image(color)});
  for (Json& component : extra) components.push_back(component);
  return Widget(name, {{0.5, 0.62}, kBannerHidden, {620, 150}}, components,
                Json::array({Label(caption, {600, 140}, 56)}));
}

}  // namespace

Json Banners() {
  return Json::array(
      {Banner("GoodJob", "Good Job!", {0.15, 0.55, 0.25, 0.95}),
       Banner("GameComplete", "Level Complete", {0.85, 0.6, 0.1, 0.95}),
       Banner("GameFailed", "Level Failed", {0.7, 0.15, 0.15, 0.95}),
       Banner("PassengerMissed", "Passenger Missed", {0.55, 0.3, 0.15, 0.95},
              Json::array({Button(Json::array({Binding("Level", "HoodScript", "Goaway")}))})),
       Banner("PassengerLost", "Passenger Lost", {0.45, 0.2, 0.45, 0.95})});
}

}  // namespace levelgen
