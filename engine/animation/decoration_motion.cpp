#include <cmath>

#include "engine/animation/animation_system.h"
#include "engine/core/service.h"
#include "platform/engine/decoration.h"

namespace curbside {

DecorationMotion::~DecorationMotion() {
  EndMotion();
}

void DecorationMotion::BeginMotion(Component& owner) {
  detail::AnimationSystem::Get().AddDecoration(*this, owner);
}

// A motion still listed when the engine has gone went with it.
void DecorationMotion::EndMotion() {
  if (slot_ == kUnlisted || !detail::Service<detail::AnimationSystem>::available()) return;
  detail::AnimationSystem::Get().RemoveDecoration(*this);
}

// The angle wraps at a whole turn, so that a decoration turning for hours
// keeps the precision of its first minutes.
glm::quat SteadyTurn(const glm::quat& from, const glm::vec3& degreesPerSecond, float seconds) {
  const float rate = glm::length(degreesPerSecond);
  if (!(rate > 0.0f)) return from;
  const float degrees = std::fmod(rate * seconds, 360.0f);
  return from * glm::angleAxis(glm::radians(degrees), degreesPerSecond / rate);
}

}  // namespace curbside
