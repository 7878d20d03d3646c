/*
 * Moves the camera each frame from where it stands now towards viewpoint num, with t as the share
 * of the remaining way. As the start is the current pose and not a stored one, the camera gets
 * close well before t reaches 1, and it arrives exactly then. The step operations change num and
 * put t back to 0, which begins a new glide.
 */
#include "game/presentation/cam_lerp.h"

#include <algorithm>

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(CamLerp, Field("parent", &CamLerp::parent), Field("t", &CamLerp::t),
                            Field("time2reach", &CamLerp::time2reach), Field("num", &CamLerp::num),
                            Operation("OnNext", &CamLerp::OnNext),
                            Operation("OnPrevious", &CamLerp::OnPrevious))

glm::vec3 SlerpVectors(const glm::vec3& from, const glm::vec3& to, float t) {
  if (t <= 0.0f) return from;
  if (t >= 1.0f) return to;  // exactly, so that an arrived glide does not creep
  const float fromLength = glm::length(from);
  const float toLength = glm::length(to);
  const float length = fromLength + (toLength - fromLength) * t;
  // With no direction to turn from or to, the straight line is the only way.
  if (fromLength < 1e-6f || toLength < 1e-6f) return from + (to - from) * t;
  const glm::vec3 a = from / fromLength;
  const glm::vec3 b = to / toLength;
  // Rounding can put the product of two unit vectors just above 1, where acos gives NaN.
  const float cosine = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
  const float angle = std::acos(cosine);
  if (angle < 1e-5f) return a * length;
  glm::vec3 axis = glm::cross(a, b);
  // Opposite directions: any axis at right angles turns one into the other.
  if (glm::length(axis) < 1e-6f) {
    // The helper axis must not be parallel to a, or the cross product would vanish: x serves
    // unless a lies mostly along x, then y does.
    axis = glm::cross(a, std::abs(a.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
  }
  const glm::quat turn = glm::angleAxis(angle * t, glm::normalize(axis));
  return (turn * a) * length;
}

int CamLerp::viewpointCount() const {
  return parent ? parent->childCount() : 0;
}

void CamLerp::Update() {
  if (viewpointCount() == 0 || num < 0 || num >= viewpointCount()) return;
  t += Time::deltaTime() / time2reach;
  const Transform* viewpoint = parent->GetChild(num);
  transform->SetPosition(SlerpVectors(transform->position(), viewpoint->position(), t));
  transform->SetRotation(
      glm::slerp(transform->rotation(), viewpoint->rotation(), std::clamp(t, 0.0f, 1.0f)));
}

void CamLerp::OnNext() {
  t = 0.0f;
  // Without viewpoints this leaves num at -1, which Update's range test catches.
  num = std::min(num + 1, viewpointCount() - 1);
}

void CamLerp::OnPrevious() {
  t = 0.0f;
  num = std::max(num - 1, 0);
}

Transform* CamLerp::GetNextPosition() {
  if (num >= viewpointCount() - 1) num = 0;
  t = 0.0f;
  return viewpointCount() > 0 ? parent->GetChild(num) : nullptr;
}

}  // namespace curbside
