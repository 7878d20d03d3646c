// On a HUD text: the player's vehicle speed in whole km/h, as "37 km/h".
// The text changes only when the shown number does.
#pragma once

#include <string>

#include "platform/engine.h"

namespace curbside {

class Speedometer : public Component {
  CURBSIDE_COMPONENT(Speedometer)

  // The reading for a speed of `metresPerSecond`.
  static std::string Reading(float metresPerSecond);

  void Update() override;
};

}  // namespace curbside
