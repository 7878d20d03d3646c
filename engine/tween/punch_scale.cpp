// A decaying sine: three full swings, the amplitude halving every tenth of
// the duration, so the first swing carries the punch and the rest settle.
#include "engine/tween/punch_scale.h"

#include <cmath>
#include <numbers>

#include "platform/engine/object.h"

namespace curbside::detail {
namespace {
constexpr float kSwings = 3.0f;
constexpr float kHalvings = 10.0f;
}  // namespace

PunchScaleEffect::PunchScaleEffect(GameObject* target, const glm::vec3& restingScale,
                                   const glm::vec3& amount, float duration)
    : TweenEffect(target, {.time = duration}), resting_(restingScale), amount_(amount) {}

float PunchScaleEffect::Swing(float t) {
  if (t <= 0.0f || t >= 1.0f) return 0.0f;
  return std::exp2(-kHalvings * t) * std::sin(2.0f * std::numbers::pi_v<float> * kSwings * t);
}

void PunchScaleEffect::Apply(float progress) {
  target()->transform->SetLocalScale(resting_ + amount_ * Swing(progress));
}

}  // namespace curbside::detail
