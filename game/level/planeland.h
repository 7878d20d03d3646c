// The landing that finishes a level: the player's vehicle rolling into this
// trigger volume is held where it stands, the level-complete banner comes
// in, the world slows almost to a stop and the passenger is let out.
#pragma once

#include "platform/engine.h"

namespace curbside {

class Planeland : public Component {
  CURBSIDE_COMPONENT(Planeland)

  Ref<GameObject> cam;
  Ref<GameObject> temp;  // the vehicle that landed

  void OnTriggerEnter(Collider* other) override;
  Coroutine PlaneWait();

  static constexpr float kLandedTimeScale = 0.001f;

 private:
  bool landed_ = false;
};

}  // namespace curbside
