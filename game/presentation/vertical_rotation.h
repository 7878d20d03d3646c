// Decoration that bobs along one local axis to `value` and back for ever.
// Despite its name it moves the object rather than turning it. On a widget
// it runs as a tween, since the canvas is drawn before the scene is posed.
#pragma once

#include "game/presentation/axis_motion.h"
#include "platform/engine/decoration.h"

namespace curbside {

class VerticalRotation : public AxisMotion, public DecorationMotion {
  CURBSIDE_COMPONENT(VerticalRotation)

  void Start() override;
  void Pose(float seconds) override;

 private:
  void StartTween();
  int axisIndex_ = 0;
  glm::vec3 from_{0.0f};  // the local position when it began
};

}  // namespace curbside
