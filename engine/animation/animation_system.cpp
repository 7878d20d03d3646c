/*
 * Steps registered animators in the order they were added, all by one time value read once per
 * call, and holds them as plain pointers it does not own.
 */
#include "engine/animation/animation_system.h"

#include <algorithm>

#include "engine/core/service.h"
#include "platform/engine/animator.h"
#include "platform/engine/time.h"

namespace curbside::detail {

AnimationSystem& AnimationSystem::Get() {
  return Service<AnimationSystem>::Get();
}

void AnimationSystem::Add(Animator* animator) {
  animators_.push_back(animator);
}

void AnimationSystem::Remove(Animator* animator) {
  std::erase(animators_, animator);
}

void AnimationSystem::Advance() {
  const float seconds = Time::deltaTime();
  for (Animator* animator : animators_) animator->Advance(seconds);
}

}  // namespace curbside::detail
