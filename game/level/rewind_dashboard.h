// The vehicle package's dashboard as the level uses it: its record, replay
// and neutral buttons work the package's own recorder (the VehicleDashboard
// beside this component) and switch the run's rewind button, which must
// not be used while the package records.
#pragma once

#include "platform/engine.h"

namespace curbside {

class RewindDashboard : public Component {
  CURBSIDE_COMPONENT(RewindDashboard)

 public:
  void Record();
  void Replay();
  void Neutral();

 private:
  void SetRewindUsable(bool usable);
};

}  // namespace curbside
