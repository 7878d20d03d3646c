// Decoration that turns by a rate per local axis, all three at once: about
// the rates' direction, by their length.
#pragma once

#include "platform/engine.h"
#include "platform/engine/decoration.h"

namespace curbside {

class AxisRotator : public Component, public DecorationMotion {
  CURBSIDE_COMPONENT(AxisRotator)

  glm::vec3 Axis{0.0f};  // degrees per second about local x, y, z
  float smooth = 1.0f;

  void OnEnable() override;
  void OnDisable() override;
  void Pose(float seconds) override;

 private:
  glm::quat from_{1.0f, 0.0f, 0.0f, 0.0f};  // the local rotation when it began
};

}  // namespace curbside
