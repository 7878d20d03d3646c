/*
 * Passes entries by colliders tagged "Player" on to Blast, which ignores repeats itself.
 */
#include "game/level/blast_script.h"

#include "game/level/run_hazard.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(BlastScript, CURBSIDE_BLAST_HAZARD_FIELDS(BlastScript))

void BlastScript::OnTriggerEnter(Collider* other) {
  if (IsTagged(other, "Player")) Blast();
}

}  // namespace curbside
