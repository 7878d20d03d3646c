// The four boarding stages of a job; each fades its own white cover over
// the screen.
#pragma once

#include "tools/levelgen/ui_json.h"

namespace levelgen {

// The stage panels, then their covers.
Json StageObjects();

}  // namespace levelgen
