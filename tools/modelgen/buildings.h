// The city's buildings, one model per kind and storey count. Each fills a
// box 1 m a side centred on its origin (the city scales it to a lot's
// footprint and height) with a door in the middle of every side, so that
// whichever side faces a street has one; parapets, roofs and plant stand
// on top of the box.
#pragma once

#include "tools/common/city_models.h"
#include "tools/modelgen/model.h"

namespace modelgen {

Model BuildBuilding(citymodels::BuildingModel building);

}  // namespace modelgen
