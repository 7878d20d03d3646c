#include "tools/levelgen/game_play_scene.h"

#include "tools/citygen/json_format.h"
#include "tools/levelgen/cameras.h"
#include "tools/levelgen/level_canvas.h"
#include "tools/levelgen/level_plan.h"
#include "tools/levelgen/sun_and_sound.h"
#include "tools/levelgen/traffic_object.h"

namespace levelgen {

std::string GamePlaySceneJson(const citygen::City& city, VehicleNumbering numbering) {
  const std::vector<LevelPlan> levels = PlanLevels(city);
  // Half a metre above the water's surface.
  const citygen::Box& water = city.harbour.water;
  const double lowest = water.center.y + water.size.y * 0.5 + 0.5;
  const Json scene = {{"objects", Json::array({{{"prefab", "City"}},
                                               Sun(),
                                               MainCamera(),
                                               CameraViews(lowest),
                                               MiniMapCamera(),
                                               LevelObject(city, levels, numbering),
                                               SoundEffectsObject(),
                                               SettingsObject(),
                                               TrafficObject(),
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
         templates + citygen::FormatJson(scene) + "\n";
}

}  // namespace levelgen
