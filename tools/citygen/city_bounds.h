// The bounds of a city whose grid, districts and harbour are planned.
#pragma once

#include "tools/citygen/city_plan.h"

namespace citygen {

Bounds PlanBounds(const City& city);

}  // namespace citygen
