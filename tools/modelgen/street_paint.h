// Paint on the city's roads and the sky over it. The paint is flat and
// drawn only: the city places it without colliders, so that nothing the
// wheels or the sensor ray meet changes.
#pragma once

#include "tools/modelgen/model.h"

namespace modelgen {

// White dashes along the middle of a road segment 1 m long (z from -0.5 to
// 0.5), gaps at its ends; the city stretches it along the segment.
Model BuildLaneDashes();
// White stripes, each along the road, side by side across it (x), to size.
Model BuildZebraCrossing();
// A dome 1 m in radius, from a hazy pale blue at the horizon to a deeper
// blue overhead, seen from inside; its faces all point up, so that the sun
// lights it evenly and the gradient is its vertex colours'.
Model BuildSkyDome();

}  // namespace modelgen
