// The alpha cross-fade shared by images and texts.
#include <algorithm>

#include "platform/engine/time.h"
#include "platform/engine/ui.h"

namespace curbside {

// Keeps a fade as start, end, duration and elapsed time, and works out the current alpha from them
// on demand. A duration of 0 means that no fade is running and fadeTo_ is the alpha. Update only
// moves the time on and settles the fade once it is over.
void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  if (duration <= 0.0f || !gameObject->activeInHierarchy()) {
    SetCrossFadeAlpha(alpha);
    return;
  }
  // Must come before the other fields change, since it is computed from them. A fade from 1 to 0
  // that is replaced halfway continues from 0.5.
  fadeFrom_ = crossFadeAlpha();
  fadeTo_ = alpha;
  fadeDuration_ = duration;
  fadeElapsed_ = 0.0f;
  fadeIgnoresTimeScale_ = ignoreTimeScale;
}

float Graphic::crossFadeAlpha() const {
  if (fadeDuration_ <= 0.0f) return fadeTo_;
  const float progress = std::min(fadeElapsed_ / fadeDuration_, 1.0f);
  return fadeFrom_ + (fadeTo_ - fadeFrom_) * progress;
}

void Graphic::SetCrossFadeAlpha(float alpha) {
  fadeFrom_ = alpha;
  fadeTo_ = alpha;
  fadeDuration_ = 0.0f;
  fadeElapsed_ = 0.0f;
}

// Freezes a running fade where it stands: one from 1 to 0 stopped a quarter of the way stays at
// 0.75.
void Graphic::OnDisable() {
  SetCrossFadeAlpha(crossFadeAlpha());
}

void Graphic::Update() {
  if (fadeDuration_ <= 0.0f) return;
  fadeElapsed_ += fadeIgnoresTimeScale_ ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (fadeElapsed_ >= fadeDuration_) SetCrossFadeAlpha(fadeTo_);
}

}  // namespace curbside
