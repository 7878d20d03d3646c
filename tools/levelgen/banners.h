// The banners that slide in over the level: good job, level complete or
// failed, passenger missed or lost.
#pragma once

#include "tools/levelgen/ui_json.h"

namespace levelgen {

Json Banners();

}  // namespace levelgen
