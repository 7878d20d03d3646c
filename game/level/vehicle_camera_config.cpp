/*
 * Publishes the vehicle's settings through `instance` and turns a collision with a passenger into
 * a lost run. The strike slows time, hides the controls and slides in the failure banner; a
 * delayed call then removes the banner, restores the time scale and raises the failure flag.
 */
#include "game/level/vehicle_camera_config.h"

#include "game/level/banner.h"
#include "game/level/run_hazard.h"
#include "platform/tween.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(VehicleCameraConfig,
                            Field("automatic", &VehicleCameraConfig::automatic),
                            Field("distance", &VehicleCameraConfig::distance),
                            Field("height", &VehicleCameraConfig::height),
                            Field("splinesHolder", &VehicleCameraConfig::splinesHolder),
                            Field("sideCamera", &VehicleCameraConfig::sideCamera),
                            Field("gate", &VehicleCameraConfig::gate),
                            Operation("GameFailedWithPassengerKilled",
                                      &VehicleCameraConfig::GameFailedWithPassengerKilled))

Ref<VehicleCameraConfig> VehicleCameraConfig::instance;

void VehicleCameraConfig::Awake() {
  instance = this;
}

void VehicleCameraConfig::OnCollisionEnter(const Collision& collision) {
  if (IsTagged(collision.collider, "Passengers")) StrikePassenger();
}

void VehicleCameraConfig::StrikePassenger() {
  // A run already won or lost ignores the strike, so its banner and time scale stay untouched.
  HoodScript* hood = UndecidedRun();
  if (!hood) return;
  Debug::Log("Hazard: the vehicle struck a passenger");
  Time::SetTimeScale(kStrikeTimeScale);
  if (hood->gameFailed) {
    if (Text* text = hood->gameFailed->GetComponentInChildren<Text>()) text->text = kStrikeText;
  }
  ShowControls(hood->controls.get(), false);
  SlideIn(hood->gameFailed.get());
  Tween::DelayedCall(this, kStrikeSeconds, [this] { GameFailedWithPassengerKilled(); });
}

void VehicleCameraConfig::GameFailedWithPassengerKilled() {
  // Asks only that no outcome is stored, because the finish flag may have gone up during the delay
  // and the slow motion must still be undone. FailRun makes the stricter test itself and leaves a
  // won run won.
  HoodScript* hood = RunInPlay();
  if (!hood) return;
  SlideOut(hood->gameFailed.get());
  Time::SetTimeScale(1.0f);
  FailRun();
}

}  // namespace curbside
