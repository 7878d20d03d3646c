// A blast zone: the player's vehicle driving into this trigger volume blows
// up the plane beside it.
#pragma once

#include "game/level/blast_hazard.h"

namespace curbside {

class BlastScript : public BlastHazard {
  CURBSIDE_COMPONENT(BlastScript)

  void OnTriggerEnter(Collider* other) override;
};

}  // namespace curbside
