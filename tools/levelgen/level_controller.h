// The "Level" object: the set-up (GameManager) and run controller
// (HoodScript) with their tables, and the recorder the rewind plays back.
#pragma once

#include <vector>

#include "tools/citygen/city_plan.h"
#include "tools/levelgen/level_plan.h"
#include "tools/levelgen/ui_json.h"

namespace levelgen {

// How the showroom in front of the level numbers "Vehicle", which indexes the
// level's template list: from 0 (the game's showroom), or from 1 (the other
// showroom, in the placement-test set), where entry 0 is kept for a
// "Vehicle" that was never stored and is the first vehicle again.
enum class VehicleNumbering { FromZero, FromOne };

Json LevelObject(const citygen::City& city, const std::vector<LevelPlan>& levels,
                 VehicleNumbering numbering);

}  // namespace levelgen
