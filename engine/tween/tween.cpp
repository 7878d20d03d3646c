// The public face of the tweening library.
#include <memory>

#include "engine/tween/punch_scale.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_system.h"
#include "platform/tween.h"

namespace curbside {

namespace {
// Turns each start call into one effect object and hands it to the shared TweenSystem, whose id
// goes back to the caller. Starting only queues the effect: values change later, when the system
// steps its list. A null target, or an owner that leads to no object, gives 0, which the system
// does not hand out as an id. Cancelling, stopping and the queries work on that same list.
detail::TweenSystem& System() {
  return detail::TweenSystem::Get();
}

// A component stands for the object that carries it and a GameObject for itself; null or any other
// kind of Object gives null.
GameObject* ObjectOf(Object* owner) {
  if (auto* component = dynamic_cast<Component*>(owner)) return component->gameObject;
  return dynamic_cast<GameObject*>(owner);
}
}  // namespace

bool TweenParams::SetCoordinate(std::string_view axis, float value) {
  if (axis == "x") {
    x = value;
  } else if (axis == "y") {
    y = value;
  } else if (axis == "z") {
    z = value;
  } else {
    return false;
  }
  return true;
}

TweenId Tween::DelayedCall(Object* owner, float delay, std::function<void()> action) {
  GameObject* object = ObjectOf(owner);
  if (!object) return 0;
  // The owner goes along with the object because a component can be destroyed while its object
  // lives on, and the action must then not run.
  TweenParams params{
      .time = delay, .ignoreTimeScale = true, .owner = owner, .onComplete = std::move(action)};
  return System().Add(std::make_unique<detail::DelayedCallEffect>(object, params));
}

TweenId Tween::ScaleTo(GameObject* target, const glm::vec3& scale, TweenParams params) {
  if (!target) return 0;
  return System().Add(std::make_unique<detail::ScaleEffect>(target, scale, params));
}

TweenId Tween::RotateLocalTo(GameObject* target, const glm::vec3& eulerDegrees,
                             TweenParams params) {
  if (!target) return 0;
  // The quaternion constructor takes radians, so 90 degrees goes in as about 1.571.
  const glm::quat to(glm::radians(eulerDegrees));
  return System().Add(std::make_unique<detail::RotateLocalEffect>(target, to, params));
}

TweenId Tween::MoveTo(GameObject* target, TweenParams params) {
  if (!target) return 0;
  return System().Add(std::make_unique<detail::MoveToEffect>(target, params));
}

TweenId Tween::MoveAnchored(RectTransform* rect, const glm::vec3& anchoredPosition,
                            TweenParams params) {
  if (!rect) return 0;
  return System().Add(std::make_unique<detail::AnchoredMoveEffect>(rect, anchoredPosition, params));
}

TweenId Tween::PunchScale(GameObject* target, const glm::vec3& amount, float duration) {
  if (!target) return 0;
  glm::vec3 resting = target->transform->localScale();
  if (const auto* running = System().Find<detail::PunchScaleEffect>(target)) {
    // In mid-punch the live scale may be away from rest, so the resting scale is taken over from
    // the running punch. If an object resting at 1 were caught at 1.2, the live value would make
    // 1.2 its new rest.
    resting = running->restingScale();
    System().StopOn<detail::PunchScaleEffect>(target);
  }
  return System().Add(
      std::make_unique<detail::PunchScaleEffect>(target, resting, amount, duration));
}

void Tween::Cancel(TweenId id) {
  System().Cancel(id);
}

bool Tween::IsRunning(TweenId id) {
  return System().IsRunning(id);
}

// Covers every kind of effect, so calls still waiting in DelayedCall for this object are dropped
// too, and their actions do not run.
void Tween::Stop(GameObject* target) {
  System().StopOn(target);
}

void Tween::StopMoveTo(GameObject* target) {
  System().StopOn<detail::MoveToEffect>(target);
}

bool Tween::IsTweening(const GameObject* target) {
  return System().CountOn(target) > 0;
}

}  // namespace curbside
