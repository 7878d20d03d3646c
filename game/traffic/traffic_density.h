// How much traffic a quality level brings: none at the lowest, so that the
// slowest machines keep their frame rate. The stored "Graphics" choice
// picks the row, in a window and headless alike, so that one seed gives
// one city either way.
#pragma once

namespace curbside {

struct TrafficDensity {
  int cars = 0;    // awake around the taxi at most
  int people = 0;  // walking around the taxi at most
};

TrafficDensity DensityForQuality(int graphics);
// The row of the stored "Graphics" choice.
TrafficDensity StoredDensity();

}  // namespace curbside
