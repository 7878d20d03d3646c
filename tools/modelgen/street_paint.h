// Paint on the city's roads. It is flat and drawn only: the city places it without colliders, so
// that nothing the wheels or the sensor ray meet changes.
#pragma once

#include "tools/modelgen/model.h"

namespace modelgen {

// White dashes along the middle of a road segment 1 m long (z from -0.5 to
// 0.5), gaps at its ends; the city stretches it along the segment.
Model BuildLaneDashes();
// White stripes, each along the road, side by side across it (x), to size.
Model BuildZebraCrossing();

}  // namespace modelgen
