// A door or flap that swings to `value` degrees about y over a second of
// real time each time the component is enabled.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/tween.h"

namespace curbside {

class HorizontalRotation : public Component {
  CURBSIDE_COMPONENT(HorizontalRotation)

  std::string axis = "y";
  float value = 0.0f;
  float time = 1.0f;
  float delay = 0.0f;
  Ease easeType = Ease::Linear;

  void OnEnable() override;
};

}  // namespace curbside
