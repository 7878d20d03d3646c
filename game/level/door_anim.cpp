/*
 * Enables the Animator of each wing when a collider tagged "Player" enters; an absent wing or
 * animator is skipped, so a single door works too.
 */
#include "game/level/door_anim.h"

#include "game/level/run_hazard.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(DoorAnim, Field("D1", &DoorAnim::D1), Field("D2", &DoorAnim::D2))

namespace {
void Open(GameObject* wing) {
  if (!wing) return;
  if (auto* animator = wing->GetComponent<Animator>()) animator->SetEnabled(true);
}
}  // namespace

void DoorAnim::OnTriggerEnter(Collider* other) {
  if (!IsTagged(other, "Player")) return;
  Open(D1.get());
  Open(D2.get());
}

}  // namespace curbside
