// The vehicle's downward sensor: fills the parking gauge while the vehicle
// stands aligned on the active marker, starts the pick-up or drop-off stop
// when the gauge is full, and pays the fare of a delivery.
#pragma once

#include "platform/engine.h"

namespace curbside {

class GameManager;
class HoodScript;

class RayCastControllerScript : public Component {
  CURBSIDE_COMPONENT(RayCastControllerScript)

  static Ref<RayCastControllerScript> instance;

  float angle = 0.0f;
  Ref<HoodScript> hoodObj;
  Ref<GameManager> gameManagerObj;

  void Awake() override;
  void Start() override;
  void Update() override;

  void ActivitiesOnPassengerDrop();
  void GoodJobFun();
  void MoveGoodJob();
  void LevelCompleteCoroutine();
  void LeaveForNewPassenger();
  void LeaveForDestination();

 private:
  void SensorStep();
  void FillGauge(Collider* marker);
  void PickUpStop(Collider* marker);
  void DropOffStop(Collider* marker);
  void FreezeVehicle();
  BoxCollider* vehicleCollider() const;
  void CelebrateGoodJob();
  void CompleteLevel();
  Coroutine RaiseEndPosition();
};

}  // namespace curbside
