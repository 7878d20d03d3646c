// assets/scenes/Game Play.json, the level scene of every level: the city,
// the light and cameras, the level's set-up and run controller with their
// tables, and the canvas they reach. Laid out on a 1280 x 720 canvas with
// anchors, so that it also reads on a 9:16 screen.
#pragma once

#include <string>

#include "tools/citygen/city_plan.h"
#include "tools/levelgen/level_controller.h"

namespace levelgen {

std::string GamePlaySceneJson(const citygen::City& city,
                              VehicleNumbering numbering = VehicleNumbering::FromZero);

}  // namespace levelgen
