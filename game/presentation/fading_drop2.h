// Drop-off, second stage: the passengers go home, the next parking point is
// drawn and the driver gets the controls back.
#pragma once

#include "game/presentation/fading_stage.h"

namespace curbside {

class FadingDrop2 : public FadingStage {
  CURBSIDE_COMPONENT(FadingDrop2)
  void EnableSecondFadePanel();

 protected:
  void Switch() override;
};

}  // namespace curbside
