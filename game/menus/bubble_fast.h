// The pulse that draws the eye to a button: while the component is enabled
// the object's scale shrinks by 2 % and grows back, 0.2 s each way, in real
// time. Switch it with the component's enabled state; enabling starts again
// from scale 1, disabling stops the pulse where it stands.
#pragma once

#include "platform/engine.h"
#include "platform/tween.h"

namespace curbside {

class BubbleFast : public Component {
  CURBSIDE_COMPONENT(BubbleFast)

 public:
  TweenId id1 = 0;  // the shrink step
  TweenId id2 = 0;  // the grow step

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Shrink();
  void Grow();
};

}  // namespace curbside
