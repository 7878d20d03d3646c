// The controls a player drives with on a touch screen: the steering
// arrows or wheel, brake, gas, horn and rewind; and the legend of the keys
// that shows in their place where there is no touch screen.
#pragma once

#include "tools/levelgen/ui_json.h"

namespace levelgen {

Json Controls();

}  // namespace levelgen
