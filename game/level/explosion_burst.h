// The debris of an explosion flies apart: each piece's rigid body is sent
// off from the centre, upwards and outwards, when the explosion appears;
// from then on physics alone carries it.
#pragma once

#include "platform/engine.h"

namespace curbside {

class ExplosionBurst : public Component {
  CURBSIDE_COMPONENT(ExplosionBurst)

  float speed = 12.0f;  // metres per second given to each piece
  float lift = 0.6f;    // share of the push that goes upwards

  void Start() override;
};

}  // namespace curbside
