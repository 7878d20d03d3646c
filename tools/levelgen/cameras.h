// The level's cameras: the main camera and the views it glides to, and
// the mini-map's camera over the vehicle.
#pragma once

#include "tools/levelgen/ui_json.h"

namespace levelgen {

Json MainCamera();
Json CameraViews();
Json MiniMapCamera();

}  // namespace levelgen
