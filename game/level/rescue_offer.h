// The rescue offer on the run's "save me" panel, opened when the vehicle
// falls into the water: a gauge (the panel's first child) drains over
// `offerTime` seconds of game time. Taking the offer (through the run
// controller's video request) hides the panel and rewinds the vehicle out
// of the water; when the gauge runs dry the run fails as a crash.
#pragma once

#include "platform/engine.h"

namespace curbside {

class HoodScript;

class RescueOffer : public Component {
  CURBSIDE_COMPONENT(RescueOffer)

 public:
  float offerTime = 8.0f;  // seconds

  void OnEnable() override;
  void Update() override;

  // Closes the offer and starts the rewind out of the water, if the offer
  // is open.
  void Accept();

  float timeLeft() const { return left_; }

 private:
  void ShowLeft();
  float left_ = 0.0f;
};

// What a fall out of the run does: the package camera stops following, the
// driving controls hide, the rewind stops recording (so that the recording
// keeps the last seconds before the fall) and the run controller's rescue
// offer opens. False when the run has no offer to open.
bool OpenRescueOffer(HoodScript& hood);

// The fill gauge of the rescue offer: the image on the panel's first child.
Image* RescueGauge(GameObject* savemeImage);

}  // namespace curbside
