// The water beside the quay. When the player's vehicle falls in, the water
// lets it sink (its collider goes off, so it cannot fire again until the
// rewind switches it back on) and the run controller's rescue offer opens.
#pragma once

#include "platform/engine.h"

namespace curbside {

class WaterHazard : public Component {
  CURBSIDE_COMPONENT(WaterHazard)

 public:
  void OnTriggerEnter(Collider* other) override;
};

}  // namespace curbside
