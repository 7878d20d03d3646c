/*
 * Moves an object along one axis between its starting coordinate and `value`. Start picks one of
 * two drivers: a tween for widgets, or Pose, which works from the elapsed seconds and the position
 * saved before BeginMotion. An unknown axis name starts neither, so axisIndex_ is a valid index
 * whenever Pose runs.
 */
#include "game/presentation/vertical_rotation.h"

#include <cmath>

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(VerticalRotation, CURBSIDE_AXIS_MOTION_FIELDS(VerticalRotation))

namespace {

constexpr int kNoAxis = -1;

int AxisIndex(const std::string& name) {
  if (name == "x") return 0;
  if (name == "y") return 1;
  if (name == "z") return 2;
  return kNoAxis;
}

// There in `legSeconds`, back in as many, and again: 0 at the start, 1 at
// `value`.
float PingPong(float seconds, float legSeconds) {
  // A leg without length rests at `value` and avoids dividing by zero.
  if (legSeconds <= 0.0f) return 1.0f;
  // With legs of 2 s, second 3 gives 1.5, which folds back to 0.5.
  const float cycle = std::fmod(seconds, 2.0f * legSeconds) / legSeconds;
  return cycle <= 1.0f ? cycle : 2.0f - cycle;
}

}  // namespace

void VerticalRotation::Start() {
  axisIndex_ = AxisIndex(axis);
  if (axisIndex_ == kNoAxis) {
    Debug::LogError("VerticalRotation on " + gameObject->path() + ": no axis named \"" + axis +
                    "\"");
    return;
  }
  if (GetComponent<RectTransform>() != nullptr) {
    StartTween();
    return;
  }
  from_ = transform->localPosition();
  BeginMotion(*this);
}

void VerticalRotation::StartTween() {
  TweenParams params{
      .isLocal = true, .time = time, .delay = delay, .ease = easeType, .loop = LoopType::PingPong};
  params.SetCoordinate(axis, value);
  Tween::MoveTo(gameObject, std::move(params));
}

void VerticalRotation::Pose(float seconds) {
  const float moving = seconds - delay;
  if (moving <= 0.0f) return;
  const float progress = ApplyEase(easeType, PingPong(moving, time));
  // Read afresh so that only the chosen axis is written and the other two keep their current
  // values.
  glm::vec3 position = transform->localPosition();
  const auto index = static_cast<glm::vec3::length_type>(axisIndex_);
  position[index] = glm::mix(from_[index], value, progress);
  transform->SetLocalPosition(position);
}

}  // namespace curbside
