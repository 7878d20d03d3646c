/*
 * Runs a timed offer on a panel. OpenRescueOffer activates the panel, OnEnable then refills the
 * time, and Update drains it until Accept starts the rewind or the time runs out and HoodScript
 * takes over.
 */
#include "game/level/rescue_offer.h"

#include <algorithm>

#include "game/level/banner.h"
#include "game/level/hood_script.h"
#include "game/level/time_body.h"
#include "platform/vehicle.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(RescueOffer, Field("offerTime", &RescueOffer::offerTime),
                            Operation("Accept", &RescueOffer::Accept))

bool OpenRescueOffer(HoodScript& hood) {
  GameObject* offer = hood.savemeImage.get();
  // Checked before anything is switched, so a false return leaves camera, controls and recorder
  // untouched.
  if (!offer) return false;
  if (VehicleCamera* camera = PackageCamera(hood.mainCamera.get())) camera->SetEnabled(false);
  ShowControls(hood.controls.get(), false);
  if (TimeBody* rewind = TimeBody::instance.get()) {
    rewind->StopRewind();
    rewind->SetEnabled(false);
  }
  offer->SetActive(true);
  return true;
}

Image* RescueGauge(GameObject* savemeImage) {
  if (!savemeImage || savemeImage->transform->childCount() == 0) return nullptr;
  return savemeImage->transform->GetChild(0)->GetComponent<Image>();
}

void RescueOffer::OnEnable() {
  left_ = offerTime;
  ShowLeft();
}

void RescueOffer::ShowLeft() {
  Image* gauge = RescueGauge(gameObject);
  if (!gauge) return;
  // With 2 of 8 seconds left the gauge reads 0.25. The clamp absorbs the last frame's overshoot
  // below zero, and an offerTime of 0 avoids the division.
  gauge->fillAmount = offerTime > 0.0f ? std::clamp(left_ / offerTime, 0.0f, 1.0f) : 0.0f;
}

void RescueOffer::Update() {
  left_ -= Time::deltaTime();
  ShowLeft();
  if (left_ > 0.0f) return;
  Debug::Log("Rescue offer ran out: the run is lost");
  // Hiding the panel stops Update, so Wait is called once per opening, and a later Accept finds
  // the panel inactive and does nothing.
  gameObject->SetActive(false);
  if (HoodScript* hood = HoodScript::instance.get()) hood->Wait();
}

// The recording stopped when the vehicle went into the water, so it still
// holds the last seconds on the quay; the rewind plays them back.
void RescueOffer::Accept() {
  if (!gameObject->activeInHierarchy()) return;
  gameObject->SetActive(false);
  TimeBody* rewind = TimeBody::instance.get();
  if (!rewind) return;
  Debug::Log("Rescue: the taxi rewinds out of the water");
  rewind->SetEnabled(true);
  rewind->StartRewind();
}

}  // namespace curbside
