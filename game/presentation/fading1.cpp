/*
 * Ends the pick-up behind the cover and gives the vehicle back. Switch sets the passenger clock,
 * turns on the point's second child, undoes the freeze, restores the driver's camera and closes
 * the door, and clears isPause last. A second later DisablePassengers hides the passenger group,
 * which FadingDrop1 will show again.
 */
#include "game/presentation/fading1.h"

#include "game/level/hood_script.h"
#include "game/level/vehicle_camera_config.h"
#include "platform/tween.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT_WITH_BASE(Fading1, FadingStage,
                                      Operation("DisablePassengers", &Fading1::DisablePassengers))

namespace {
// The passenger clock a boarding starts with while the run clock holds more.
constexpr float kBoardedPassengerTime = 300.0f;
constexpr float kHidePassengersAfter = 1.0f;
}  // namespace

void Fading1::Switch() {
  FadeCover(0.0f, timeforfadeOut);
  HoodScript* hood = HoodScript::instance.get();
  GameObject* point = boarding::CurrentParkingPoint();
  if (hood) {
    hood->picDone = true;
    // With mytime 400 and passengerTime 300 the clock starts at 300; with mytime 120 it starts at
    // 120. A tie takes mytime.
    hood->passengerTime = hood->mytime > hood->passengerTime ? kBoardedPassengerTime : hood->mytime;
    if (hood->passengerDropTime) hood->passengerDropTime->gameObject->SetActive(true);
    Debug::Log("Passengers aboard, " + std::to_string(static_cast<int>(hood->passengerTime)) +
               " s to the drop-off");
  }
  boarding::MakeVehicleSolid();
  if (point && point->transform->childCount() > 1) {
    point->transform->GetChild(1)->gameObject->SetActive(true);
  }
  boarding::UnfreezeVehicle();
  boarding::ShowDrivingControls();
  boarding::SetSideCameraActive(false);
  boarding::SetMainCameraEnabled(true);
  boarding::SetDoorSwinging(false);
  VehicleCameraConfig* vehicle = VehicleCameraConfig::instance.get();
  // Zero local angles shut the door relative to the vehicle, once its swing component is off.
  if (vehicle && vehicle->gate) vehicle->gate->transform->SetLocalEulerAngles(glm::vec3(0.0f));
  if (hood && hood->passengerpicPanel2) hood->passengerpicPanel2->gameObject->SetActive(false);
  Tween::DelayedCall(this, kHidePassengersAfter, [this] { DisablePassengers(); });
  boarding::SetPaused(false);
}

void Fading1::DisablePassengers() {
  GameObject* point = boarding::CurrentParkingPoint();
  // Child 2 exists only from three children up, hence the count check before GetChild.
  if (point && point->transform->childCount() > 2) {
    point->transform->GetChild(2)->gameObject->SetActive(false);
  }
}

}  // namespace curbside
