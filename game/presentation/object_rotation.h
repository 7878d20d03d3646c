// Decoration that turns about its own axes at a steady rate.
#pragma once

#include "platform/engine.h"

namespace curbside {

class ObjectRotation : public Component {
  CURBSIDE_COMPONENT(ObjectRotation)

  float speed = 0.0f;  // degrees per second
  bool x = false;
  bool y = false;
  bool z = false;

  void Update() override;
};

}  // namespace curbside
