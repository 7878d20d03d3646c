// A passenger figure that, once the vehicle has parked, turns to the door
// handle, waits there and goes back home five seconds later.
#pragma once

#include "platform/engine.h"

namespace curbside {

class PassengerControllerScript : public Component {
  CURBSIDE_COMPONENT(PassengerControllerScript)

  Ref<Transform> passenger;
  bool isVehicleArrive = false;
  bool isvehicleParked = false;
  Ref<Animator> m_animatorObj;
  Ref<Transform> targettowardsDoor;
  Ref<Transform> targettowardsHardle;
  // The one started last.
  static Ref<PassengerControllerScript> instance;
  glm::vec3 temporaryPosition{0.0f};

  void Start() override;
  void Update() override;
  void DisableTarget();

 private:
  void SetParked(bool parked);
  void SetKinematic(bool kinematic);
  void TurnTowardsHandle();
};

// Hides the walking passenger once the vehicle's back door reaches it.
class PassengerEntrance : public Component {
  CURBSIDE_COMPONENT(PassengerEntrance)

  void OnTriggerEnter(Collider* other) override;
};

}  // namespace curbside
