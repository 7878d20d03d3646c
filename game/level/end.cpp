#include "game/level/end.h"

#include "game/level/banner.h"
#include "game/level/run_hazard.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(End, Operation("gameover", &End::gameover))

void End::OnTriggerEnter(Collider* other) {
  if (!IsTagged(other, "Passengers")) return;
  HoodScript* hood = UndecidedRun();
  if (!hood) return;
  Debug::Log("Hazard: a passenger reached " + gameObject->path());
  SlideIn(hood->gameFailed.get());
  // Scaled time: under the slow motion of a strike the failure comes late.
  Invoke("gameover", kDelaySeconds);
}

// Several entries leave several calls pending; the first one decides.
void End::gameover() {
  FailRun();
  CancelInvoke("gameover");
}

}  // namespace curbside
