// Timing shared by every effect.
#include "engine/tween/tween_effect.h"

#include <cmath>

namespace curbside::detail {

// Takes one effect from its delay to its end: Step uses up the delay, calls Begin once, adds the
// elapsed time and hands eased progress to Apply. The derived kinds supply the start values, the
// distance and what a progress means. Step only reports the end; the caller runs Complete
// afterwards.
TweenEffect::TweenEffect(GameObject* target, const TweenParams& params)
    : target_(target),
      owner_(params.owner),
      hasOwner_(params.owner != nullptr),
      onComplete_(params.onComplete),
      duration_(params.time),
      speed_(params.speed),
      delayLeft_(params.delay),
      ease_(params.ease),
      loop_(params.loop),
      ignoreTimeScale_(params.ignoreTimeScale) {}

// An owner that was never given and one that has since gone both read as null, so hasOwner_ tells
// them apart.
bool TweenEffect::alive() const {
  return target_ != nullptr && (!hasOwner_ || owner_ != nullptr);
}

void TweenEffect::Complete() {
  if (onComplete_ && alive()) onComplete_();
}

float TweenEffect::LegProgress() const {
  if (duration_ <= 0.0f) return 1.0f;
  switch (loop_) {
    case LoopType::None:
      return elapsed_ / duration_;
    case LoopType::Loop:
      return std::fmod(elapsed_, duration_) / duration_;
    case LoopType::PingPong: {
      // The cycle runs from 0 to 2 and its second half is mirrored. With a duration of 2, an
      // elapsed time of 3 gives 1.5 and so a progress of 0.5 on the way back.
      const float cycle = std::fmod(elapsed_, 2.0f * duration_) / duration_;
      return cycle <= 1.0f ? cycle : 2.0f - cycle;
    }
  }
  return 1.0f;
}

bool TweenEffect::Step(float scaledSeconds, float realSeconds) {
  float seconds = ignoreTimeScale_ ? realSeconds : scaledSeconds;
  if (delayLeft_ > 0.0f) {
    delayLeft_ -= seconds;
    if (delayLeft_ > 0.0f) return false;
    // The part of the step beyond the delay counts towards the effect: with 0.1 left and a step of
    // 0.25, it starts with 0.15.
    seconds = -delayLeft_;
  }
  if (!begun_) {
    begun_ = true;
    Begin();
    // Distance relies on the start values, so it is asked only after Begin. A distance of 0 gives
    // a duration of 0, and the effect ends in this same step.
    if (speed_ > 0.0f) duration_ = Distance() / speed_;
  }
  elapsed_ += seconds;
  // A loop without length has nowhere to go: it ends on its end value.
  const bool finished = duration_ <= 0.0f || (loop_ == LoopType::None && elapsed_ >= duration_);
  // The last step applies exactly 1 before easing, however far the elapsed time has overshot the
  // duration.
  Apply(ApplyEase(ease_, finished ? 1.0f : LegProgress()));
  return finished;
}

}  // namespace curbside::detail
