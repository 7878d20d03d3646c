// Where the display's elements stand; the tutorial shows its copies of them
// at the same places.
#pragma once

#include "tools/levelgen/ui_json.h"

namespace levelgen {

inline const Place kClockPlace{{0, 1}, {150, -50}, {260, 72}};
inline const Place kPausePlace{{0, 1}, {60, -130}, {80, 80}};
// Under the dashboard, clear of the pause button and of the steering wheel.
inline const Place kSpeedometerPlace{{0, 1}, {260, -198}, {260, 56}};
inline const Place kMapPlace{{1, 1}, {-120, -180}, {200, 160}};
inline const Place kGaugePlace{{0.5, 0.5}, {0, 120}, {150, 150}};
inline const Place kLeftPlace{{0, 0}, {100, 110}, {150, 150}};
inline const Place kRightPlace{{0, 0}, {270, 110}, {150, 150}};
inline const Place kBrakePlace{{1, 0}, {-290, 110}, {150, 150}};
inline const Place kAcceleratorPlace{{1, 0}, {-110, 130}, {150, 190}};
inline const Place kHornPlace{{1, 0}, {-200, 290}, {110, 110}};
inline const Place kRewindPlace{{1, 0}, {-340, 290}, {110, 110}};

}  // namespace levelgen
