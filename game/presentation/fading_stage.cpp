/*
 * Drives the covered scene change that the pick-up and drop-off stages share, and holds the
 * helpers they act through. OnEnable closes the cover and starts a wait; SwitchAfterCover then
 * calls the stage's Switch, which rearranges the scene and must lift the cover itself with
 * FadeCover. The boarding functions that look up GameManager, HoodScript or VehicleCameraConfig do
 * nothing, or return null, when the instance is absent.
 */
#include "game/presentation/fading_stage.h"

#include "game/level/banner.h"
#include "game/level/game_manager.h"
#include "game/level/hood_script.h"
#include "game/level/vehicle_camera_config.h"
#include "game/presentation/horizontal_rotation.h"

namespace curbside {

CURBSIDE_REGISTER_BASE(FadingStage, Field("splashImage", &FadingStage::splashImage),
                       Field("timeforfadeIn", &FadingStage::timeforfadeIn),
                       Field("timeforfadeOut", &FadingStage::timeforfadeOut),
                       Operation("FadeInFun", &FadingStage::FadeInFun),
                       Operation("FadeOut", &FadingStage::FadeOut))

namespace {
// Scaled seconds between a stage's opening and its switch.
constexpr float kCoveredSeconds = 2.5f;
constexpr int kPassengers = 3;
constexpr int kLastFixedLevel = 5;

GameObject* PointAt(int index) {
  GameManager* manager = GameManager::instance.get();
  // An index outside the list, such as -1 or the list's size, yields null, which callers have to
  // check for.
  if (!manager || index < 0 || index >= static_cast<int>(manager->parkingPoints.size())) {
    return nullptr;
  }
  return manager->parkingPoints[static_cast<std::size_t>(index)].get();
}
}  // namespace

// A stage without a cover still plays: the run is frozen until the stage
// hands the vehicle back, so it must never stall on missing scenery.
void FadingStage::OnEnable() {
  if (splashImage) {
    // Made transparent before the object comes on, so the cover fades in from 0 and does not
    // flash.
    splashImage->SetCrossFadeAlpha(0.0f);
    splashImage->gameObject->SetActive(true);
  }
  FadeInFun();
  FadeOut();
}

void FadingStage::FadeInFun() {
  FadeCover(1.0f, timeforfadeIn);
}

// Only schedules the switch; the uncovering happens in Switch.
void FadingStage::FadeOut() {
  StartCoroutine(SwitchAfterCover());
}

Coroutine FadingStage::SwitchAfterCover() {
  // At the default 0.5 s fade the cover is full for about 2 s before the switch; a timeforfadeIn
  // above 2.5 s would let the scene be seen changing.
  co_await WaitForSeconds(kCoveredSeconds);
  Switch();
}

void FadingStage::FadeCover(float alpha, float seconds) {
  if (splashImage) splashImage->CrossFadeAlpha(alpha, seconds, false);
}

namespace boarding {

GameObject* CurrentParkingPoint() {
  GameManager* manager = GameManager::instance.get();
  if (!manager) return nullptr;
  const int level = manager->levelpref;
  // Level 3 uses point index 2; level 0 or 7 falls back to the index in tempNum.
  return level >= 1 && level <= kLastFixedLevel ? PointAt(level - 1) : PointAt(manager->tempNum);
}

GameObject* DrawnParkingPoint() {
  GameManager* manager = GameManager::instance.get();
  return manager ? PointAt(manager->tempNum) : nullptr;
}

std::vector<GameObject*> PassengersOf(GameObject* parkingPoint) {
  std::vector<GameObject*> passengers;
  // Child 2 is the passenger group, so a point needs three children; a smaller group gives a
  // shorter list.
  if (!parkingPoint || parkingPoint->transform->childCount() < 3) return passengers;
  const Transform* group = parkingPoint->transform->GetChild(2);
  for (int i = 0; i < kPassengers && i < group->childCount(); ++i) {
    passengers.push_back(group->GetChild(i)->gameObject);
  }
  return passengers;
}

void SetParked(GameObject* passenger, bool parked) {
  // The true includes inactive objects: FadingDrop2 switches the point off before it resets the
  // animators.
  if (auto* animator = passenger->GetComponentInChildren<Animator>(true)) {
    animator->SetBool("IsParked", parked);
  }
}

void SetMainCameraEnabled(bool enabled) {
  HoodScript* hood = HoodScript::instance.get();
  if (hood && hood->mainCamera) hood->mainCamera->SetEnabled(enabled);
}

void SetSideCameraActive(bool active) {
  VehicleCameraConfig* vehicle = VehicleCameraConfig::instance.get();
  if (vehicle && vehicle->sideCamera) vehicle->sideCamera->SetActive(active);
}

void SetDoorSwinging(bool swinging) {
  VehicleCameraConfig* vehicle = VehicleCameraConfig::instance.get();
  if (!vehicle || !vehicle->gate) return;
  // Disabling the swing does not set the closed angle; the stages that shut the door do that
  // themselves.
  if (auto* swing = vehicle->gate->GetComponent<HorizontalRotation>()) swing->SetEnabled(swinging);
  if (!swinging) return;
  if (auto* latch = vehicle->gate->GetComponent<AudioSource>()) latch->Play();
}

namespace {
GameObject* PlayerVehicle() {
  GameManager* manager = GameManager::instance.get();
  return manager ? manager->Vehicle.get() : nullptr;
}
}  // namespace

void MakeVehicleSolid() {
  GameObject* vehicle = PlayerVehicle();
  if (!vehicle) return;
  if (auto* box = vehicle->GetComponent<BoxCollider>()) box->SetIsTrigger(false);
}

void UnfreezeVehicle() {
  GameObject* vehicle = PlayerVehicle();
  if (!vehicle) return;
  if (auto* body = vehicle->GetComponent<Rigidbody>())
    body->constraints = RigidbodyConstraints::None;
}

void ShowDrivingControls() {
  if (HoodScript* hood = HoodScript::instance.get()) ShowControls(hood->controls.get(), true);
}

void SetPaused(bool paused) {
  if (HoodScript* hood = HoodScript::instance.get()) hood->isPause = paused;
}

}  // namespace boarding

}  // namespace curbside
