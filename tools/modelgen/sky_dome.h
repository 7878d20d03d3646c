// The sky over the city: a dome 1 m in radius, from a hazy pale blue at the
// horizon to a deeper blue overhead, with a ring of flat clouds just inside
// it, all seen from inside. Every face points up, so that the sun lights it
// evenly and the gradient is its vertex colours'.
#pragma once

#include "tools/modelgen/model.h"

namespace modelgen {

Model BuildSkyDome();

}  // namespace modelgen
