// One running effect of the tweening library. The base keeps the timing
// (delay, duration or speed, easing, looping, which clock); a kind of
// effect reads its start values and applies a progress.
#pragma once

#include <functional>

#include "platform/engine/object.h"
#include "platform/tween.h"

namespace curbside::detail {

class TweenEffect {
 public:
  TweenEffect(GameObject* target, const TweenParams& params);
  virtual ~TweenEffect() = default;
  TweenEffect(const TweenEffect&) = delete;
  TweenEffect& operator=(const TweenEffect&) = delete;

  // Advances by this frame's step of the effect's clock; true once a
  // non-looping effect has reached its end.
  bool Step(float scaledSeconds, float realSeconds);
  // False once the target, or the owner of the completion, is gone.
  bool alive() const;
  GameObject* target() const { return target_.get(); }
  // Runs the completion, if any and if its owner still exists.
  void Complete();

 protected:
  // Reads the start values; runs once, when the delay has run out.
  virtual void Begin() {}
  // How far Begin's start lies from the end, for effects given a speed.
  virtual float Distance() const { return 0.0f; }
  // Applies eased progress: 0 is the start, 1 the end.
  virtual void Apply(float progress) = 0;

 private:
  // Progress before easing: 0 to 1 within the current leg.
  float LegProgress() const;

  Ref<GameObject> target_;
  Ref<Object> owner_;
  bool hasOwner_;
  std::function<void()> onComplete_;
  float duration_;
  float speed_;
  float delayLeft_;
  Ease ease_;
  LoopType loop_;
  bool ignoreTimeScale_;
  bool begun_ = false;
  float elapsed_ = 0.0f;
};

}  // namespace curbside::detail
