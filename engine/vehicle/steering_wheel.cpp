// The wheel turns by the angle the pointer sweeps round its centre between
// frames, so a drag can wind it past half a turn without jumping.
#include <algorithm>
#include <cmath>

#include "engine/input/input_state.h"
#include "engine/ui/layout.h"
#include "platform/vehicle.h"

namespace curbside {

namespace {
// Closer to the centre than this, the angle of the pointer means nothing.
constexpr float kDeadCentre = 4.0f;  // pixels
}  // namespace

CURBSIDE_REGISTER_COMPONENT(SteeringWheel, Field("maxAngle", &SteeringWheel::maxAngle),
                            Field("returnSpeed", &SteeringWheel::returnSpeed))

float SteeringWheel::TurnBetween(const glm::vec2& centre, const glm::vec2& from,
                                 const glm::vec2& to) {
  const glm::vec2 a = from - centre;
  const glm::vec2 b = to - centre;
  if (glm::length(a) < kDeadCentre || glm::length(b) < kDeadCentre) return 0.0f;
  // With y down, the cross product is positive for a clockwise sweep.
  const float cross = a.x * b.y - a.y * b.x;
  return glm::degrees(std::atan2(cross, glm::dot(a, b)));
}

float SteeringWheel::steer() const {
  return maxAngle > 0.0f ? std::clamp(angle_ / maxAngle, -1.0f, 1.0f) : 0.0f;
}

glm::vec2 SteeringWheel::Centre() const {
  const Rect rect = detail::FrameOf(*gameObject).ScreenRect();
  return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
}

void SteeringWheel::OnPointerDown(const PointerEventData& event) {
  if (pointer_) return;  // one hand on the wheel
  pointer_ = event.pointerId;
  last_ = event.position;
}

void SteeringWheel::OnPointerUp(const PointerEventData& event) {
  if (pointer_ == event.pointerId) pointer_.reset();
}

void SteeringWheel::Update() {
  if (!pointer_) {
    const float back = std::max(0.0f, returnSpeed) * Time::unscaledDeltaTime();
    angle_ -= std::clamp(angle_, -back, back);
  } else {
    for (const detail::PointerEvent& event : detail::InputState::Get().pointers) {
      if (event.pointerId != *pointer_ || event.phase != detail::PointerEvent::Phase::Move)
        continue;
      angle_ =
          std::clamp(angle_ + TurnBetween(Centre(), last_, event.position), -maxAngle, maxAngle);
      last_ = event.position;
    }
  }
  transform->SetLocalRotation(glm::angleAxis(glm::radians(-angle_), glm::vec3(0, 0, 1)));
}

void SteeringWheel::OnDisable() {
  pointer_.reset();
  angle_ = 0.0f;
}

}  // namespace curbside
