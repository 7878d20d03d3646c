// Decoration that bobs along one local axis to `value` and back for ever.
// Despite its name it moves the object rather than turning it.
#pragma once

#include "game/presentation/axis_motion.h"

namespace curbside {

class VerticalRotation : public AxisMotion {
  CURBSIDE_COMPONENT(VerticalRotation)

  void Start() override;
};

}  // namespace curbside
