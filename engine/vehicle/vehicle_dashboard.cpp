// The dashboard's record, replay and neutral buttons.
#include "platform/vehicle.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(VehicleDashboard, Field("vehicle", &VehicleDashboard::vehicle),
                            Operation("Record", &VehicleDashboard::Record),
                            Operation("Replay", &VehicleDashboard::Replay),
                            Operation("Neutral", &VehicleDashboard::Neutral))

VehicleController* VehicleDashboard::Target() const {
  // The assigned vehicle wins. Otherwise the scene is searched at each press and nothing is
  // stored, so a vehicle that appears later is found too.
  if (VehicleController* set = vehicle.get()) return set;
  return FindObjectOfType<VehicleController>();
}

// Without a vehicle in the scene the press does nothing, as with the two below.
void VehicleDashboard::Record() {
  if (VehicleController* target = Target()) target->Record();
}

void VehicleDashboard::Replay() {
  if (VehicleController* target = Target()) target->Replay();
}

void VehicleDashboard::Neutral() {
  if (VehicleController* target = Target()) target->Neutral();
}

}  // namespace curbside
