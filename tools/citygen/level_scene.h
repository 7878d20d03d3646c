// assets/scenes/Game Play.json: the city, the chase camera, the level's
// set-up and run controller with their tables, and the display every level
// Part reaches through the run controller. Laid out on a 1280 x 720 canvas
// with anchors, so that it also reads on a 9:16 screen.
#pragma once

#include <string>

#include "tools/citygen/city_plan.h"

namespace citygen {

std::string GamePlaySceneJson(const City& city);

}  // namespace citygen
