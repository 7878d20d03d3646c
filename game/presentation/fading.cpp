/*
 * Runs the pick-up's walk-in on top of the base stage. FadeInFun pauses the run as the cover
 * closes; Switch, called after the base's wait, changes cameras, sends each passenger along a path
 * and starts the timer whose end swaps the two pick-up panels. WalkIn leaves a SplineFollower on
 * each passenger, which the drop-off stages later reuse and destroy.
 */
#include "game/presentation/fading.h"

#include "game/level/hood_script.h"
#include "game/level/vehicle_camera_config.h"
#include "platform/spline.h"
#include "platform/tween.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT_WITH_BASE(Fading, FadingStage,
                                      Operation("EnableSecondFadePanel",
                                                &Fading::EnableSecondFadePanel))

namespace {
// The vehicles whose passengers are seated sooner.
bool BoardsQuickly(int vehicle) {
  return vehicle == 1 || vehicle == 5 || vehicle == 6;
}
}  // namespace

void Fading::FadeInFun() {
  boarding::SetPaused(true);
  FadingStage::FadeInFun();
}

void Fading::Switch() {
  boarding::SetMainCameraEnabled(false);
  VehicleCameraConfig* vehicle = VehicleCameraConfig::instance.get();
  if (vehicle && vehicle->splinesHolder) vehicle->splinesHolder->SetActive(true);
  const std::vector<GameObject*> passengers =
      boarding::PassengersOf(boarding::CurrentParkingPoint());
  // The passenger's index picks the path, so passenger 0 walks the first child of splinesHolder.
  for (std::size_t i = 0; i < passengers.size(); ++i) WalkIn(passengers[i], static_cast<int>(i));
  boarding::SetSideCameraActive(true);
  boarding::SetDoorSwinging(true);
  // Vehicle 5 gets 8.0 s for the walk, vehicle 2 gets 8.7 s.
  const float handOver = BoardsQuickly(PreferenceStore::GetInt("Vehicle")) ? 8.0f : 8.7f;
  Tween::DelayedCall(this, handOver, [this] { EnableSecondFadePanel(); });
  FadeCover(0.0f, timeforfadeOut);
}

void Fading::WalkIn(GameObject* passenger, int path) {
  if (auto* box = passenger->GetComponent<BoxCollider>()) box->SetEnabled(false);
  auto* follower = passenger->AddComponent<SplineFollower>();
  follower->applyRotationX = false;
  follower->applyRotationY = true;
  follower->applyRotationZ = false;
  VehicleCameraConfig* vehicle = VehicleCameraConfig::instance.get();
  // With too few paths the passenger still gets a follower, but no spline is set on it here.
  if (vehicle && vehicle->splinesHolder && path < vehicle->splinesHolder->transform->childCount()) {
    follower->spline =
        vehicle->splinesHolder->transform->GetChild(path)->gameObject->GetComponent<Spline>();
  }
  follower->updateMode = SplineUpdateMode::FixedUpdate;
  follower->moveThroughRigidbody = true;
  boarding::SetParked(passenger, true);
}

void Fading::EnableSecondFadePanel() {
  HoodScript* hood = HoodScript::instance.get();
  if (!hood) return;
  if (hood->passengerpicPanel1) hood->passengerpicPanel1->gameObject->SetActive(false);
  // Switching this panel on is what starts the next stage, so without a hood the pick-up goes no
  // further.
  if (hood->passengerpicPanel2) hood->passengerpicPanel2->gameObject->SetActive(true);
}

}  // namespace curbside
