// A wheel's model following its wheel in the vehicle controller.
#include "platform/vehicle.h"

namespace curbside {

// Poses a wheel model every frame from the state its parent VehicleController reports, leaving the
// last pose in place when the index, controller or state is missing.
CURBSIDE_REGISTER_COMPONENT(WheelVisual, Field("wheel", &WheelVisual::wheel))

void WheelVisual::LateUpdate() {
  if (wheel < 0 || wheel > static_cast<int>(Wheel::RearRight)) return;
  const auto* vehicle = gameObject->GetComponentInParent<VehicleController>();
  if (!vehicle) return;
  const std::optional<WheelState> state = vehicle->wheelState(static_cast<Wheel>(wheel));
  if (!state) return;
  const glm::quat steer = glm::angleAxis(glm::radians(-state->steer), glm::vec3(0, 1, 0));
  const glm::quat roll = glm::angleAxis(glm::radians(state->spin), glm::vec3(1, 0, 0));
  glm::vec3 place = transform->localPosition();
  place.y = state->centreHeight;
  transform->SetLocalPosition(place);
  // The roll applies first, about the model's own axle, and the steer then turns the rolled wheel;
  // swapped, a steered wheel would tumble.
  transform->SetLocalRotation(steer * roll);
}

}  // namespace curbside
