/*
 * Opens the drop-off by sending the passengers back along their walk-in paths. Switch shows the
 * passenger group again, reverses the followers that Fading::WalkIn attached, reports the drop to
 * RayCastControllerScript and opens the door under the side camera. Eight seconds later the
 * drop-off panels swap, which begins FadingDrop2.
 */
#include "game/presentation/fading_drop1.h"

#include "game/level/hood_script.h"
#include "game/level/ray_cast_controller_script.h"
#include "platform/spline.h"
#include "platform/tween.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT_WITH_BASE(FadingDrop1, FadingStage,
                                      Operation("EnableSecondFadePanel",
                                                &FadingDrop1::EnableSecondFadePanel))

namespace {
constexpr float kWalkOutSeconds = 8.0f;
}  // namespace

void FadingDrop1::FadeInFun() {
  FadingStage::FadeInFun();
  boarding::SetPaused(true);
}

void FadingDrop1::Switch() {
  GameObject* point = boarding::CurrentParkingPoint();
  if (point && point->transform->childCount() > 2) {
    // Fading1::DisablePassengers hid this group, so it has to come back on before anyone can be
    // seen walking out.
    point->transform->GetChild(2)->gameObject->SetActive(true);
  }
  for (GameObject* passenger : boarding::PassengersOf(point)) {
    if (auto* follower = passenger->GetComponent<SplineFollower>()) {
      // PingPong sends a follower that has reached its path's end back towards the start.
      follower->wrapMode = SplineWrapMode::PingPong;
    }
    boarding::SetParked(passenger, true);
  }
  if (RayCastControllerScript::instance)
    RayCastControllerScript::instance->ActivitiesOnPassengerDrop();
  boarding::SetSideCameraActive(true);
  boarding::SetDoorSwinging(true);
  Tween::DelayedCall(this, kWalkOutSeconds, [this] { EnableSecondFadePanel(); });
  FadeCover(0.0f, timeforfadeOut);
}

void FadingDrop1::EnableSecondFadePanel() {
  HoodScript* hood = HoodScript::instance.get();
  if (!hood) return;
  if (hood->passengerdropPanel1) hood->passengerdropPanel1->gameObject->SetActive(false);
  if (hood->passengerdropPanel2) hood->passengerdropPanel2->gameObject->SetActive(true);
}

}  // namespace curbside
