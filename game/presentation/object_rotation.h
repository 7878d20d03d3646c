// Decoration that turns about its own axes at a steady rate. With more than
// one axis set it turns about their sum, as small equal steps about each
// would.
#pragma once

#include "platform/engine.h"
#include "platform/engine/decoration.h"

namespace curbside {

class ObjectRotation : public Component, public DecorationMotion {
  CURBSIDE_COMPONENT(ObjectRotation)

  float speed = 0.0f;  // degrees per second
  bool x = false;
  bool y = false;
  bool z = false;

  void OnEnable() override;
  void OnDisable() override;
  void Pose(float seconds) override;

 private:
  glm::quat from_{1.0f, 0.0f, 0.0f, 0.0f};  // the local rotation when it began
};

}  // namespace curbside
