// The pulse of a clock text: its scale shrinks to 0.92 and grows back, each
// half over 0.6 s of real time, for as long as the object exists.
#pragma once

#include "platform/engine.h"
#include "platform/tween.h"

namespace curbside {

class bubbleEffect : public Component {
  CURBSIDE_COMPONENT(bubbleEffect)

  // The pulse that started last.
  static Ref<bubbleEffect> instance;
  TweenId id = 0;

  void OnEnable() override;
  void bubbleEffect1();
  void bubbleEffect2();

 private:
  void Pulse(float factor, void (bubbleEffect::*next)());
  bool started_ = false;
};

}  // namespace curbside
