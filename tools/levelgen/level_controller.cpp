/*
 * Builds the Level object from the city and the level plans. HoodScript gets the mission times and
 * GameManager the targets, both as lists in level order, so entry 0 belongs to level 1. Nearly
 * everything else is a reference by path to widgets and city objects that other builders make, and
 * those names must agree with the ones used here. Buttons elsewhere bind to this object by the
 * name Level and to its components by their type.
 */
#include "tools/levelgen/level_controller.h"

#include "tools/citygen/vehicles.h"

namespace levelgen {

namespace {

using citygen::City;

// The position in this list is the number stored for the vehicle. Counted from 0, the list is
// Taxi0, Taxi1 and so on. Counted from 1, it is Taxi0, Taxi0, Taxi1, so a stored 1 still gives
// Taxi0 and a stored 2 gives Taxi1.
Json VehicleTemplates(VehicleNumbering numbering) {
  Json vehicles = Json::array();
  if (numbering == VehicleNumbering::FromOne) vehicles.push_back({{"prefab", "Taxi0"}});
  for (int k = 0; k < citygen::kVehicles; ++k)
    vehicles.push_back({{"prefab", "Taxi" + std::to_string(k)}});
  return vehicles;
}

Json GameManagerObject(const City& city, const std::vector<LevelPlan>& levels,
                       VehicleNumbering numbering) {
  Json children = Json::array();
  // The parking objects are numbered from 1, so point 0 is Parking1; the list keeps the order of
  // the city's parking points.
  for (std::size_t k = 0; k < city.parkingPoints.size(); ++k) {
    children.push_back(Ref("City/ParkingPoints/Parking" + std::to_string(k + 1) + "/Passengers"));
  }
  Json targets = Json::array();
  for (const LevelPlan& level : levels) targets.push_back(level.target);
  Json loadings = Json::array();
  // These are the covers made by StageObjects, in the same order as its stages.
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
  // Keys are the component's field names and are kept as spelled, tutorail and missionAchivement
  // in GameManager included. The click, fare and horn sounds are given as plain names, whereas the
  // time warning and the source are references to scene objects.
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

}  // namespace

Json LevelObject(const citygen::City& city, const std::vector<LevelPlan>& levels,
                 VehicleNumbering numbering) {
  // The Rewind control calls StartRewindGP on this TimeBody, so it has to sit on the same object
  // the binding names, Level.
  return {{"name", "Level"},
          {"components", Json::array({HoodScriptComponent(levels),
                                      GameManagerObject(city, levels, numbering),
                                      {{"type", "TimeBody"}, {"recordTime", 5}}})}};
}

}  // namespace levelgen
