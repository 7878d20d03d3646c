/*
 * Turns a graphics level into traffic limits through a three-row table; a level outside 0 to 2
 * takes the nearest row, so 5 gives 18 and 18.
 */
#include "game/traffic/traffic_density.h"

#include <algorithm>
#include <array>

#include "platform/engine.h"

namespace curbside {

namespace {
constexpr std::array<TrafficDensity, 3> kByQuality{{{0, 0}, {12, 12}, {18, 18}}};
}  // namespace

TrafficDensity DensityForQuality(int graphics) {
  return kByQuality[static_cast<std::size_t>(std::clamp(graphics, 0, 2))];
}

TrafficDensity StoredDensity() {
  return DensityForQuality(PreferenceStore::GetInt("Graphics"));
}

}  // namespace curbside
