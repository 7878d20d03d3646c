// Drop-off, first stage: the passengers walk back out and pay the fare.
#pragma once

#include "game/presentation/fading_stage.h"

namespace curbside {

class FadingDrop1 : public FadingStage {
  CURBSIDE_COMPONENT(FadingDrop1)
  void FadeInFun() override;
  void EnableSecondFadePanel();

 protected:
  void Switch() override;
};

}  // namespace curbside
