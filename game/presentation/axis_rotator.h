// Decoration that turns by a rate per local axis, all three in one step.
#pragma once

#include "platform/engine.h"

namespace curbside {

class AxisRotator : public Component {
  CURBSIDE_COMPONENT(AxisRotator)

  glm::vec3 Axis{0.0f};  // degrees per second about local x, y, z
  float smooth = 1.0f;

  void Update() override;
};

}  // namespace curbside
