// Pick-up, first stage: the passengers walk into the vehicle along its
// paths while the side camera watches and the door swings open.
#pragma once

#include "game/presentation/fading_stage.h"

namespace curbside {

class Fading : public FadingStage {
  CURBSIDE_COMPONENT(Fading)
  void FadeInFun() override;
  void EnableSecondFadePanel();

 protected:
  void Switch() override;

 private:
  void WalkIn(GameObject* passenger, int path);
};

}  // namespace curbside
