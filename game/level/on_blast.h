// A plane that crashes: when its collider meets the terrain it explodes.
#pragma once

#include "game/level/blast_hazard.h"

namespace curbside {

class OnBlast : public BlastHazard {
  CURBSIDE_COMPONENT(OnBlast)

  void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace curbside
