/*
 * Turns the player's fall into the water into a single rescue offer.
 */
#include "game/level/water_hazard.h"

#include "game/level/hood_script.h"
#include "game/level/rescue_offer.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(WaterHazard)

namespace {

// The tag is looked up on the rigidbody's object when there is one, so a collider on a child part
// still counts as the player.
bool IsPlayer(Collider* collider) {
  if (!collider) return false;
  Rigidbody* body = collider->attachedRigidbody();
  GameObject* object = body ? body->gameObject : collider->gameObject;
  return object->tag == "Player";
}

}  // namespace

// Without a run controller the collider stays on.
void WaterHazard::OnTriggerEnter(Collider* other) {
  if (!IsPlayer(other)) return;
  HoodScript* hood = HoodScript::instance.get();
  if (!hood) return;
  if (Collider* own = GetComponent<Collider>()) own->SetEnabled(false);
  Debug::Log("The taxi fell into the water");
  OpenRescueOffer(*hood);
}

}  // namespace curbside
