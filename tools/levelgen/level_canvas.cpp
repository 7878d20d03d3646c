/*
 * Puts the whole canvas together from the parts the other builders return. The order of the
 * children matters, since later ones lie above earlier ones: display and controls first, then
 * banners, boarding stages, panels and loading screens. The first level's time is passed through
 * to the tutorial overlay.
 */
#include "tools/levelgen/level_canvas.h"

#include "tools/levelgen/banners.h"
#include "tools/levelgen/boarding_stages.h"
#include "tools/levelgen/driving_controls.h"
#include "tools/levelgen/hud.h"
#include "tools/levelgen/level_panels.h"
#include "tools/levelgen/tutorial.h"

namespace levelgen {

namespace {

Json Panels(int firstLevelSeconds) {
  return Json::array(
      {TutorialOverlay(firstLevelSeconds), PauseMenu(), ExitPanel(), SaveMe(), NoVideoNotice()});
}

}  // namespace

Json CanvasObject(int firstLevelSeconds) {
  Json children = Json::array({Display(), Controls()});
  for (Json& banner : Banners()) children.push_back(banner);
  for (Json& stage : StageObjects()) children.push_back(stage);
  // Above the boarding covers, so that a panel opened while a cover is up
  // can be seen.
  for (Json& panel : Panels(firstLevelSeconds)) children.push_back(panel);
  // Last, so that a loading screen covers even an open panel. Both are instances of one prefab,
  // told apart by the names HoodScript refers to.
  children.push_back(
      {{"prefab", "LoadingScreen"}, {"name", "LoadingToGamePlay"}, {"active", false}});
  children.push_back(
      {{"prefab", "LoadingScreen"}, {"name", "LoadingToVehicleSelection"}, {"active", false}});
  return {{"name", "Canvas"},
          {"components", Json::array({{{"type", "Canvas"}}})},
          {"children", children}};
}

}  // namespace levelgen
