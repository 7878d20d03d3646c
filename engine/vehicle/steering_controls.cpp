/*
 * Shows the on-screen controls that match the input mode and hides the rest, every frame. Tilt
 * mode shows neither buttons nor wheel, unless the device has no tilt sensor, in which case the
 * buttons stand in for it.
 */
#include "engine/input/input_state.h"
#include "platform/vehicle.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(SteeringControls, Field("buttons", &SteeringControls::buttons),
                            Field("wheel", &SteeringControls::wheel))

VehicleInputMode SteeringControls::activeMode() {
  if (VehicleInput::mode != VehicleInputMode::Tilt || detail::InputState::Get().tiltSensor) {
    return VehicleInput::mode;
  }
  // Update asks for the mode every frame, so the flag keeps this message to one per component.
  if (!toldNoSensor_) {
    toldNoSensor_ = true;
    Debug::Log("Vehicle input: this device has no tilt sensor; steering with the buttons");
  }
  return VehicleInputMode::TouchButtons;
}

void SteeringControls::Update() {
  const VehicleInputMode mode = activeMode();
  const bool showButtons =
      mode == VehicleInputMode::TouchButtons || mode == VehicleInputMode::Joystick;
  for (const Ref<GameObject>& button : buttons) {
    if (GameObject* object = button.get()) object->SetActive(showButtons);
  }
  if (GameObject* object = wheel.get()) object->SetActive(mode == VehicleInputMode::SteeringWheel);
}

}  // namespace curbside
