// The level's canvas: the display, the controls, the banners, the boarding
// stages, and above them the panels.
#pragma once

#include "tools/levelgen/ui_json.h"

namespace levelgen {

Json CanvasObject(int firstLevelSeconds);

}  // namespace levelgen
