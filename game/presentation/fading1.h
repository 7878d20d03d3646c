// Pick-up, second stage: the passenger clock starts, the drop-off marker
// shows and the driver gets the controls back.
#pragma once

#include "game/presentation/fading_stage.h"

namespace curbside {

class Fading1 : public FadingStage {
  CURBSIDE_COMPONENT(Fading1)
  void DisablePassengers();

 protected:
  void Switch() override;
};

}  // namespace curbside
