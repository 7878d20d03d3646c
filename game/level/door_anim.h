// A pair of doors that open when the player's vehicle reaches this trigger
// volume: the animators of both wings, disabled until then, start playing.
// Nothing closes them again.
#pragma once

#include "platform/engine.h"

namespace curbside {

class DoorAnim : public Component {
  CURBSIDE_COMPONENT(DoorAnim)

  Ref<GameObject> D1;
  Ref<GameObject> D2;

  void OnTriggerEnter(Collider* other) override;
};

}  // namespace curbside
