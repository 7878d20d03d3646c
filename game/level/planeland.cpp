#include "game/level/planeland.h"

#include "game/level/banner.h"
#include "game/level/run_hazard.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(Planeland, Field("cam", &Planeland::cam),
                            Field("temp", &Planeland::temp))

namespace {
constexpr float kBannerSeconds = 0.5f;
// After the goal is flagged the drop-off still has to play out, on scaled
// time; at the landing's near standstill that would take most of an hour,
// so the world is brought back to speed for it.
constexpr float kBackToSpeedSeconds = 1.0f;
}  // namespace

void Planeland::OnTriggerEnter(Collider* other) {
  if (landed_ || !IsTagged(other, "Player") || !UndecidedRun()) return;
  landed_ = true;
  Debug::Log("Finish: the vehicle landed at " + gameObject->path());
  temp = other->gameObject;
  StartCoroutine(PlaneWait());
}

// Every step first checks that the run is still on: once the outcome is
// stored the result screen is loading, and the landing must not slow it
// down or start a drop-off behind it.
Coroutine Planeland::PlaneWait() {
  co_await WaitForSecondsRealtime(1.0f);
  if (!RunInPlay()) co_return;
  if (temp) {
    if (auto* body = temp->GetComponentInParent<Rigidbody>()) body->isKinematic = true;
  }
  SlideIn(RunInPlay()->gameComplete.get(), kBannerSeconds);
  Time::SetTimeScale(kLandedTimeScale);
  co_await WaitForSecondsRealtime(1.0f);
  if (HoodScript* hood = RunInPlay()) {
    hood->picDone = false;
    ShowControls(hood->controls.get(), false);
    if (hood->passengerdropPanel1) hood->passengerdropPanel1->gameObject->SetActive(true);
  } else {
    co_return;
  }
  co_await WaitForSecondsRealtime(0.5f);
  FinishRun();
  co_await WaitForSecondsRealtime(kBackToSpeedSeconds);
  // Not behind an open menu: it holds the world still itself, and the
  // drop-off and the result must wait until it is closed.
  co_await WaitUntil([] {
    const HoodScript* hood = RunInPlay();
    return !hood || !hood->menuOpen();
  });
  if (RunInPlay()) Time::SetTimeScale(1.0f);
}

}  // namespace curbside
