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
// Just above the gauge: a portrait screen has no room for it in the top row
// between the run clock and the earnings.
inline const Place kPassengerClockPlace{{0.5, 0.5}, {0, 240}, {400, 64}};
inline const Place kLeftPlace{{0, 0}, {100, 110}, {150, 150}};
inline const Place kRightPlace{{0, 0}, {270, 110}, {150, 150}};
// In the arrows' place; clear of the rewind button on a portrait screen.
inline const Place kWheelPlace{{0, 0}, {190, 140}, {220, 220}};
// Narrower than the arrows, so that on a portrait screen, 720 wide, the
// four pedals and arrows stand apart with a thumb's gap between them.
inline const Place kBrakePlace{{1, 0}, {-280, 110}, {130, 150}};
inline const Place kAcceleratorPlace{{1, 0}, {-110, 130}, {150, 190}};
inline const Place kHornPlace{{1, 0}, {-200, 300}, {110, 110}};
inline const Place kRewindPlace{{1, 0}, {-340, 300}, {110, 110}};
// The camera buttons under the map, apart from it and from each other;
// the tutorial's camera step covers both.
inline const Place kCameraBackPlace{{1, 1}, {-190, -300}, {70, 50}};
inline const Place kCameraPlace{{1, 1}, {-85, -300}, {110, 50}};
inline const Place kCameraButtonsPlace{{1, 1}, {-127.5, -300}, {195, 50}};
// Where the keys are named when the on-screen controls are hidden: the
// bottom left corner, which only the hidden arrows share.
inline const Place kKeyLegendPlace{{0, 0}, {160, 115}, {280, 190}};
// Under the dashboard and the speedometer, clear of everything the
// tutorial shows, on a landscape and a portrait screen alike.
inline const Place kSkipPlace{{0, 1}, {110, -290}, {180, 64}};

}  // namespace levelgen
