// Linear blends between the start and the target; the easing has already
// shaped the progress, so values beyond 0..1 overshoot as intended.
#include "engine/tween/transform_tweens.h"

#include <algorithm>
#include <cmath>

namespace curbside::detail {

ScaleEffect::ScaleEffect(GameObject* target, const glm::vec3& to, const TweenParams& params)
    : TweenEffect(target, params), to_(to) {}

void ScaleEffect::Begin() {
  from_ = target()->transform->localScale();
}
float ScaleEffect::Distance() const {
  return glm::length(to_ - from_);
}
void ScaleEffect::Apply(float progress) {
  target()->transform->SetLocalScale(glm::mix(from_, to_, progress));
}

RotateLocalEffect::RotateLocalEffect(GameObject* target, const glm::quat& to,
                                     const TweenParams& params)
    : TweenEffect(target, params), to_(to) {}

void RotateLocalEffect::Begin() {
  from_ = target()->transform->localRotation();
}
float RotateLocalEffect::Distance() const {
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(from_, to_)))));
}
void RotateLocalEffect::Apply(float progress) {
  target()->transform->SetLocalRotation(progress >= 1.0f ? to_ : glm::slerp(from_, to_, progress));
}

MoveToEffect::MoveToEffect(GameObject* target, const TweenParams& params)
    : TweenEffect(target, params),
      targetX_(params.x),
      targetY_(params.y),
      targetZ_(params.z),
      isLocal_(params.isLocal) {}

// A widget's local position is its place in its parent's rectangle, so a
// local move of a widget moves its anchored position (reference pixels).
glm::vec3 MoveToEffect::Position() const {
  if (isLocal_) {
    if (const auto* rect = target()->GetComponent<RectTransform>()) return rect->anchoredPosition;
    return target()->transform->localPosition();
  }
  return target()->transform->position();
}

void MoveToEffect::Begin() {
  from_ = Position();
  to_ = {targetX_.value_or(from_.x), targetY_.value_or(from_.y), targetZ_.value_or(from_.z)};
}
float MoveToEffect::Distance() const {
  return glm::length(to_ - from_);
}
void MoveToEffect::Apply(float progress) {
  // Only the named axes move, so another effect may drive the others.
  glm::vec3 position = Position();
  const glm::vec3 blended = glm::mix(from_, to_, progress);
  if (targetX_) position.x = blended.x;
  if (targetY_) position.y = blended.y;
  if (targetZ_) position.z = blended.z;
  Transform* transform = target()->transform;
  if (!isLocal_) {
    transform->SetPosition(position);
  } else if (auto* rect = target()->GetComponent<RectTransform>()) {
    rect->anchoredPosition = position;
  } else {
    transform->SetLocalPosition(position);
  }
}

AnchoredMoveEffect::AnchoredMoveEffect(RectTransform* rect, const glm::vec3& to,
                                       const TweenParams& params)
    : TweenEffect(rect->gameObject, params), rect_(rect), to_(to) {}

void AnchoredMoveEffect::Begin() {
  if (rect_) from_ = rect_->anchoredPosition;
}
float AnchoredMoveEffect::Distance() const {
  return glm::length(to_ - from_);
}
void AnchoredMoveEffect::Apply(float progress) {
  if (RectTransform* rect = rect_.get()) rect->anchoredPosition = glm::mix(from_, to_, progress);
}

}  // namespace curbside::detail
