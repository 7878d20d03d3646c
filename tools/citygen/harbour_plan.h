// The harbour of a city whose grid, streets and districts are planned.
#pragma once

#include "tools/citygen/city_plan.h"

namespace citygen {

Harbour PlanHarbour(const City& city);

}  // namespace citygen
