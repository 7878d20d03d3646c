// The four stages of boarding and leaving. Switching a stage's panel on
// covers the screen, and 2.5 s later (scaled time) the stage rearranges the
// scene behind the cover in one go and uncovers it; its delayed action then
// hands over to the next stage on real time.
//
//   Fading       pick-up, passengers walk in     → Fading1
//   Fading1      pick-up ends, clock starts      (hides the passengers)
//   FadingDrop1  drop-off, passengers walk out   → FadingDrop2
//   FadingDrop2  drop-off ends, next point drawn (resets the loading images)
#pragma once

#include "platform/engine.h"

namespace curbside {

class FadingStage : public Component {
  CURBSIDE_COMPONENT_BASE(FadingStage)

  Ref<Image> splashImage;
  float timeforfadeIn = 0.5f;
  float timeforfadeOut = 0.5f;

  void OnEnable() override;
  virtual void FadeInFun();
  void FadeOut();

 protected:
  virtual void Switch() = 0;
  void FadeCover(float alpha, float seconds);

 private:
  Coroutine SwitchAfterCover();
};

// What every stage works on.
namespace boarding {
// The parking point of this job: a level's own point for levels 1 to 5,
// the drawn one after that.
GameObject* CurrentParkingPoint();
// The point drawn last, whatever the level.
GameObject* DrawnParkingPoint();
// The first three children of a point's passenger group.
std::vector<GameObject*> PassengersOf(GameObject* parkingPoint);
void SetParked(GameObject* passenger, bool parked);
void SetMainCameraEnabled(bool enabled);
void SetSideCameraActive(bool active);
// Opening the door also plays its clip from the door.
void SetDoorSwinging(bool swinging);
// Handing the vehicle back to the driver, step by step.
void MakeVehicleSolid();
void UnfreezeVehicle();
void ShowDrivingControls();
void SetPaused(bool paused);
}  // namespace boarding

}  // namespace curbside
