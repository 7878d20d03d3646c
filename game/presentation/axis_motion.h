// The fields that the door swing (HorizontalRotation) and the bobbing
// decoration (VerticalRotation) share, as scene data sets them.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/tween.h"

namespace curbside {

class AxisMotion : public Component {
 public:
  std::string axis = "y";  // the name of a local axis: "x", "y" or "z"
  float value = 0.0f;
  float time = 1.0f;
  float delay = 0.0f;
  Ease easeType = Ease::Linear;
};

// The shared fields' entries for a component's table.
#define CURBSIDE_AXIS_MOTION_FIELDS(Class)                                                \
  Field<Class>("axis", &AxisMotion::axis), Field<Class>("value", &AxisMotion::value),     \
      Field<Class>("time", &AxisMotion::time), Field<Class>("delay", &AxisMotion::delay), \
      Field<Class>("easeType", &AxisMotion::easeType)

}  // namespace curbside
