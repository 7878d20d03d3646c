// A door or flap that swings to `value` degrees about y over a second of
// real time each time the component is enabled.
#pragma once

#include "game/presentation/axis_motion.h"

namespace curbside {

class HorizontalRotation : public AxisMotion {
  CURBSIDE_COMPONENT(HorizontalRotation)

  void OnEnable() override;
};

}  // namespace curbside
