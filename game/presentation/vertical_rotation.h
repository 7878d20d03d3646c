// Decoration that bobs along one local axis to `value` and back for ever.
// Despite its name it moves the object rather than turning it.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/tween.h"

namespace curbside {

class VerticalRotation : public Component {
  CURBSIDE_COMPONENT(VerticalRotation)

  std::string axis = "y";
  float value = 0.0f;
  float time = 1.0f;
  float delay = 0.0f;
  Ease easeType = Ease::Linear;

  void Start() override;
};

}  // namespace curbside
