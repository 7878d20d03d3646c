// The brake lights of a vehicle, shown while it brakes.
#include "platform/vehicle.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(BrakeLights)

void BrakeLights::LateUpdate() {
  const auto* vehicle = gameObject->GetComponentInParent<VehicleController>();
  auto* lamps = gameObject->GetComponent<MeshRenderer>();
  if (!vehicle || !lamps) return;
  lamps->SetEnabled(vehicle->braking());
}

}  // namespace curbside
