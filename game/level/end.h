// A finish line for passengers: a passenger figure that walks, is carried
// or is pushed into this trigger volume fails the run a few seconds later.
#pragma once

#include "platform/engine.h"

namespace curbside {

class End : public Component {
  CURBSIDE_COMPONENT(End)

  void OnTriggerEnter(Collider* other) override;
  void gameover();

  static constexpr float kDelaySeconds = 3.0f;
};

}  // namespace curbside
