/*
 * Sets off the inherited blast when this object's collider hits one tagged "Terr".
 */
#include "game/level/on_blast.h"

#include "game/level/run_hazard.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(OnBlast, CURBSIDE_BLAST_HAZARD_FIELDS(OnBlast))

void OnBlast::OnCollisionEnter(const Collision& collision) {
  if (IsTagged(collision.collider, "Terr")) Blast();
}

}  // namespace curbside
