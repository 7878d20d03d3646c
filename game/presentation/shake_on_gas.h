// On the accelerator button: the first press of a run shakes the camera once.
#pragma once

#include "platform/engine.h"

namespace curbside {

class ShakeOnGas : public Component, public PointerDownHandler, public PointerUpHandler {
  CURBSIDE_COMPONENT(ShakeOnGas)

  bool pressing = false;

  void Start() override;
  void Update() override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
};

}  // namespace curbside
