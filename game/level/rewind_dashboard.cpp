/*
 * Each dashboard button is passed on to the VehicleDashboard on the same object, if there is one,
 * and then sets whether the run's rewind button can be pressed: off after Record, on again after
 * Replay or Neutral.
 */
#include "game/level/rewind_dashboard.h"

#include "game/level/hood_script.h"
#include "platform/vehicle.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(RewindDashboard, Operation("Record", &RewindDashboard::Record),
                            Operation("Replay", &RewindDashboard::Replay),
                            Operation("Neutral", &RewindDashboard::Neutral))

void RewindDashboard::SetRewindUsable(bool usable) {
  HoodScript* hood = HoodScript::instance.get();
  // Without a run controller or a button nothing is switched.
  if (Button* rewind = hood ? hood->rewindButton.get() : nullptr) rewind->interactable = usable;
}

void RewindDashboard::Record() {
  if (auto* dashboard = GetComponent<VehicleDashboard>()) dashboard->Record();
  SetRewindUsable(false);
}

void RewindDashboard::Replay() {
  if (auto* dashboard = GetComponent<VehicleDashboard>()) dashboard->Replay();
  SetRewindUsable(true);
}

void RewindDashboard::Neutral() {
  if (auto* dashboard = GetComponent<VehicleDashboard>()) dashboard->Neutral();
  SetRewindUsable(true);
}

}  // namespace curbside
