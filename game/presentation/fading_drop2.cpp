/*
 * Closes the drop-off behind the cover and readies the next job. Switch first clears the old point
 * and its passengers, then has GameManager put the passengers back and draw a new point, and only
 * then returns controls, camera and door to the driver. Two seconds later the panel goes off and
 * the loading images are reset.
 */
#include "game/presentation/fading_drop2.h"

#include "game/level/game_manager.h"
#include "game/level/hood_script.h"
#include "game/level/vehicle_camera_config.h"
#include "platform/spline.h"
#include "platform/tween.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT_WITH_BASE(FadingDrop2, FadingStage,
                                      Operation("EnableSecondFadePanel",
                                                &FadingDrop2::EnableSecondFadePanel))

namespace {
constexpr float kResetLoadingsAfter = 2.0f;
}  // namespace

void FadingDrop2::Switch() {
  boarding::MakeVehicleSolid();
  // Fetched before RandomParkingFunction runs, since afterwards the drawn index may name another
  // point.
  GameObject* point = boarding::DrawnParkingPoint();
  if (point) point->SetActive(false);
  for (GameObject* passenger : boarding::PassengersOf(point)) {
    // WalkIn adds a follower at every pick-up, so one left here would double up on the next.
    if (auto* follower = passenger->GetComponent<SplineFollower>()) Destroy(follower);
    boarding::SetParked(passenger, false);
  }
  VehicleCameraConfig* vehicle = VehicleCameraConfig::instance.get();
  if (vehicle && vehicle->splinesHolder) vehicle->splinesHolder->SetActive(false);
  if (GameManager* manager = GameManager::instance.get()) {
    manager->ResetPassengersPositions();
    manager->RandomParkingFunction();
  }
  boarding::UnfreezeVehicle();
  boarding::ShowDrivingControls();
  boarding::SetSideCameraActive(false);
  boarding::SetMainCameraEnabled(true);
  boarding::SetDoorSwinging(false);
  // The door closes in the vehicle's own frame, as after a pick-up; the
  // world's identity would leave it askew on a vehicle that is not facing
  // along the world axes.
  if (vehicle && vehicle->gate) vehicle->gate->transform->SetLocalEulerAngles(glm::vec3(0.0f));
  Tween::DelayedCall(this, kResetLoadingsAfter, [this] { EnableSecondFadePanel(); });
  FadeCover(0.0f, timeforfadeOut);
  boarding::SetPaused(false);
}

void FadingDrop2::EnableSecondFadePanel() {
  if (HoodScript* hood = HoodScript::instance.get()) {
    if (hood->passengerdropPanel2) hood->passengerdropPanel2->gameObject->SetActive(false);
  }
  // Runs even without a hood, as the two lookups are independent.
  if (GameManager* manager = GameManager::instance.get()) manager->MakeFadingLoadingsActive();
}

}  // namespace curbside
