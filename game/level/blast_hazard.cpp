/*
 * Blast hides the plane, spawns and pushes the explosion, slides in the failure banner and leaves
 * FailRun to a delayed call.
 */
#include "game/level/blast_hazard.h"

#include "game/level/banner.h"
#include "game/level/run_hazard.h"
#include "platform/tween.h"

namespace curbside {

void BlastHazard::Blast() {
  if (blown_) return;
  HoodScript* hood = UndecidedRun();
  if (!hood) return;
  // Set only after an undecided run is found, so a call without one does not use up the blast.
  blown_ = true;
  Debug::Log("Hazard: blast at " + gameObject->path());
  if (jetPlane) jetPlane->SetActive(false);
  if (GameObject* explosion = CreateExplosion()) {
    if (auto* body = explosion->GetComponent<Rigidbody>()) {
      body->AddForce(explosion->transform->forward() * fors);
    }
  }
  SlideIn(hood->gameFailed.get());
  Tween::DelayedCall(this, kFailSeconds, [this] { levelFail(); });
}

GameObject* BlastHazard::CreateExplosion() const {
  // A missing prefab or place skips the explosion only; the run still fails.
  if (!_object || !emit_object) return nullptr;
  const Transform* at = emit_object->transform;
  return Instantiate(*_object, at->position(), at->rotation());
}

void BlastHazard::levelFail() {
  FailRun();
}

}  // namespace curbside
