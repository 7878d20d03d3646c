// The public face of the tweening library.
#include <memory>

#include "engine/tween/punch_scale.h"
#include "engine/tween/tween_system.h"
#include "platform/tween.h"

namespace curbside {

void Tween::PunchScale(GameObject* target, const glm::vec3& amount, float duration) {
  if (!target) return;
  auto& system = detail::TweenSystem::Get();
  glm::vec3 resting = target->transform->localScale();
  if (const auto* running = system.Find<detail::PunchScaleEffect>(target)) {
    resting = running->restingScale();
    system.Remove(running);
  }
  system.Add(std::make_unique<detail::PunchScaleEffect>(target, resting, amount, duration));
}

void Tween::Stop(GameObject* target) {
  detail::TweenSystem::Get().StopAll(target);
}

bool Tween::IsTweening(const GameObject* target) {
  return detail::TweenSystem::Get().CountOn(target) > 0;
}

}  // namespace curbside
