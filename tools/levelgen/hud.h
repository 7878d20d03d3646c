// The level's display (HUD): the clocks, the pause button, the earnings,
// the coin sign, the map, the parking gauge, the dashboard, the speedometer
// and the camera buttons.
#pragma once

#include "tools/levelgen/ui_json.h"

namespace levelgen {

Json Display();

}  // namespace levelgen
