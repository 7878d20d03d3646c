// The city's building facades, one model per kind and storey count: the
// windows, doors and roof over the walls of a box 1 m a side centred on its
// origin, which the city draws as the building's solid and scales to a
// lot's footprint and height. A door stands in the middle of every side, so
// that whichever side faces a street has one; parapets, roofs and plant
// stand on top of the box.
#pragma once

#include "tools/common/city_models.h"
#include "tools/modelgen/model.h"

namespace modelgen {

Model BuildBuilding(citymodels::BuildingModel building);

}  // namespace modelgen
