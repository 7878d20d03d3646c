// The overlay of a first run of level 1: one step for each element of the
// display, in the order the player meets them.
#pragma once

#include "tools/levelgen/ui_json.h"

namespace levelgen {

// The clock step shows the run clock of the first level at its start.
Json TutorialOverlay(int firstLevelSeconds);

}  // namespace levelgen
