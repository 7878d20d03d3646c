/*
 * Two steps keep each other going: each starts a tween from the current scale, and the tween's
 * completion calls the opposite step.
 */
#include "game/level/bubble_effect.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(bubbleEffect, Field("id", &bubbleEffect::id),
                            Operation("bubbleEffect1", &bubbleEffect::bubbleEffect1),
                            Operation("bubbleEffect2", &bubbleEffect::bubbleEffect2))

Ref<bubbleEffect> bubbleEffect::instance;

namespace {
// The factors have to be reciprocals because each step multiplies the scale it finds: 1.0 goes to
// 0.92 and back to 1.0. Otherwise the text would drift in size with every cycle.
constexpr float kShrink = 0.92f;
constexpr float kGrow = 1.0869565f;  // 1 / 0.92
constexpr float kHalfCycleSeconds = 0.6f;
}  // namespace

// Only the first enabling starts the pulse; it then runs by itself, and
// disabling the component does not stop it.
void bubbleEffect::OnEnable() {
  // A second start would run two chains at once, both changing the same scale.
  if (started_) return;
  started_ = true;
  instance = this;
  bubbleEffect1();
}

void bubbleEffect::bubbleEffect1() {
  Pulse(kShrink, &bubbleEffect::bubbleEffect2);
}

void bubbleEffect::bubbleEffect2() {
  Pulse(kGrow, &bubbleEffect::bubbleEffect1);
}

void bubbleEffect::Pulse(float factor, void (bubbleEffect::*next)()) {
  // Each half cycle is a new tween, so id changes with every step.
  id = Tween::ScaleTo(gameObject, transform->localScale() * factor,
                      {.time = kHalfCycleSeconds,
                       .ease = Ease::InOutSine,
                       .ignoreTimeScale = true,
                       .owner = this,
                       .onComplete = [this, next] { (this->*next)(); }});
}

}  // namespace curbside
