// Per-vehicle settings on the root of every vehicle template: the chase
// camera's distance and height, and the objects the boarding sequences use
// (the passengers' walking paths, the side camera and the door). Striking a
// passenger figure fails the run, after a few seconds of slow motion.
#pragma once

#include "platform/engine.h"

namespace curbside {

class VehicleCameraConfig : public Component {
  CURBSIDE_COMPONENT(VehicleCameraConfig)

  // The vehicle placed in the level: the one created last.
  static Ref<VehicleCameraConfig> instance;

  bool automatic = false;
  float distance = 6.0f;
  float height = 1.5f;
  Ref<GameObject> splinesHolder;
  Ref<GameObject> sideCamera;
  Ref<GameObject> gate;

  void Awake() override;
  void OnCollisionEnter(const Collision& collision) override;

  void GameFailedWithPassengerKilled();

  static constexpr float kStrikeTimeScale = 0.15f;
  static constexpr float kStrikeSeconds = 3.0f;
  static constexpr const char* kStrikeText = "You Killed Passengers.";

 private:
  void StrikePassenger();
};

}  // namespace curbside
