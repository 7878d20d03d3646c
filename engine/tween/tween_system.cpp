// Stepping of the running effects, on scaled time.
#include "engine/tween/tween_system.h"

#include <algorithm>

#include "engine/core/service.h"

#include "platform/engine/time.h"

namespace curbside::detail {

TweenSystem& TweenSystem::Get() {
  return Service<TweenSystem>::Get();
}

TweenEffect* TweenSystem::Add(std::unique_ptr<TweenEffect> effect) {
  effects_.push_back(std::move(effect));
  return effects_.back().get();
}

void TweenSystem::Remove(const TweenEffect* effect) {
  std::erase_if(effects_, [effect](const auto& entry) { return entry.get() == effect; });
}

void TweenSystem::StopAll(const GameObject* target) {
  std::erase_if(effects_, [target](const auto& effect) { return effect->target() == target; });
}

int TweenSystem::CountOn(const GameObject* target) const {
  if (!target) return 0;
  return static_cast<int>(std::count_if(effects_.begin(), effects_.end(),
                                        [target](const auto& e) { return e->target() == target; }));
}

void TweenSystem::AfterInvokes() {
  const float seconds = Time::deltaTime();
  std::erase_if(effects_, [seconds](const auto& effect) {
    return effect->target() == nullptr || effect->Step(seconds);
  });
}

}  // namespace curbside::detail
