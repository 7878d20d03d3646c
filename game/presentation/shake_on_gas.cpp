/*
 * Polls a flag that the pointer handlers keep, while the stored "Shaker" value acts as the latch:
 * Start clears it and the first held frame sets it.
 */
#include "game/presentation/shake_on_gas.h"

#include "platform/camera_shake.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(ShakeOnGas, Field("pressing", &ShakeOnGas::pressing))

void ShakeOnGas::Start() {
  PreferenceStore::SetInt("Shaker", 0);
}

void ShakeOnGas::OnPointerDown(const PointerEventData&) {
  pressing = true;
}

void ShakeOnGas::OnPointerUp(const PointerEventData&) {
  pressing = false;
}

void ShakeOnGas::Update() {
  if (!pressing || PreferenceStore::GetInt("Shaker") != 0) return;
  if (CameraShaker::instance) CameraShaker::instance->ShakeOnce(0.5f, 30.0f, 0.5f, 2.0f);
  // Set even when there is no CameraShaker, so later presses do nothing until Start runs again.
  PreferenceStore::SetInt("Shaker", 1);
}

}  // namespace curbside
