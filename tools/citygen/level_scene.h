// assets/scenes/Game Play.json: the city, the chase camera, the level's
// set-up and run controller with their tables, and the display every level
// Part reaches through the run controller. Laid out on a 1280 x 720 canvas
// with anchors, so that it also reads on a 9:16 screen.
#pragma once

#include <string>

#include "tools/citygen/city_plan.h"

namespace citygen {

// How the showroom in front of the level numbers "Vehicle", which indexes the
// level's template list: from 0 (the game's showroom), or from 1 (the other
// showroom, in the placement-test set), where entry 0 is kept for a
// "Vehicle" that was never stored and is the first vehicle again.
enum class VehicleNumbering { FromZero, FromOne };

std::string GamePlaySceneJson(const City& city,
                              VehicleNumbering numbering = VehicleNumbering::FromZero);

}  // namespace citygen
