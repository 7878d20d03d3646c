// Walking along a spline: the distance advances by the follow speed, the
// wrap mode decides what happens at the ends, and the pose goes to the
// transform (or, in physics mode, to the rigid body).
#define GLM_ENABLE_EXPERIMENTAL
#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/enum_codec.h"
#include "platform/engine/physics.h"
#include "platform/engine/time.h"
#include "platform/spline.h"

namespace curbside {

namespace {
constexpr std::array<const char*, 3> kWrapNames = {"stop", "loop", "pingPong"};
constexpr std::array<const char*, 2> kUpdateNames = {"update", "fixedUpdate"};
}  // namespace

CURBSIDE_REGISTER_COMPONENT(SplineFollower, Field("spline", &SplineFollower::spline),
                            Field("followSpeed", &SplineFollower::followSpeed),
                            Field("wrapMode", &SplineFollower::wrapMode),
                            Field("updateMode", &SplineFollower::updateMode),
                            Field("applyRotationX", &SplineFollower::applyRotationX),
                            Field("applyRotationY", &SplineFollower::applyRotationY),
                            Field("applyRotationZ", &SplineFollower::applyRotationZ),
                            Field("moveThroughRigidbody", &SplineFollower::moveThroughRigidbody))

bool SplineFollower::isFinished() const {
  if (wrapMode != SplineWrapMode::Stop || !spline) return false;
  return direction_ > 0.0f ? distance_ >= spline->length() : distance_ <= 0.0f;
}

void SplineFollower::SetDistance(float distance) {
  distance_ = distance;
  if (spline) Wrap(spline->length());
  ApplyPose();
}

void SplineFollower::Update() {
  if (updateMode == SplineUpdateMode::Update) Advance(Time::deltaTime());
}

void SplineFollower::FixedUpdate() {
  if (updateMode == SplineUpdateMode::FixedUpdate) Advance(Time::fixedDeltaTime());
}

void SplineFollower::Advance(float seconds) {
  if (!spline) return;
  const float length = spline->length();
  if (length <= 0.0f) return;
  const bool wasFinished = isFinished();
  distance_ += direction_ * followSpeed * seconds;
  const bool reachedEnd = Wrap(length);
  ApplyPose();
  if (reachedEnd && !wasFinished && onEndReached) onEndReached();
}

bool SplineFollower::Wrap(float length) {
  if (distance_ >= 0.0f && distance_ < length) return false;
  switch (wrapMode) {
    case SplineWrapMode::Stop:
      distance_ = std::clamp(distance_, 0.0f, length);
      break;
    case SplineWrapMode::Loop:
      distance_ = std::fmod(std::fmod(distance_, length) + length, length);
      break;
    case SplineWrapMode::PingPong:
      // Reflect what went past the end back into the path.
      if (distance_ >= length) {
        distance_ = std::max(0.0f, 2.0f * length - distance_);
        direction_ = -1.0f;
      } else {
        distance_ = std::min(length, -distance_);
        direction_ = 1.0f;
      }
      break;
  }
  return true;
}

glm::quat SplineFollower::FacingRotation(const glm::vec3& heading) const {
  // The heading as a yaw about Y after a pitch about X (forward is -z).
  const float pathYaw = std::atan2(-heading.x, -heading.z);
  const float pathPitch = std::atan2(heading.y, std::hypot(heading.x, heading.z));
  float yaw = 0.0f;
  float pitch = 0.0f;
  float roll = 0.0f;
  glm::extractEulerAngleYXZ(glm::mat4_cast(transform->rotation()), yaw, pitch, roll);
  if (applyRotationY) yaw = pathYaw;
  if (applyRotationX) pitch = pathPitch;
  if (applyRotationZ) roll = 0.0f;
  return glm::quat_cast(glm::eulerAngleYXZ(yaw, pitch, roll));
}

void SplineFollower::ApplyPose() {
  if (!spline) return;
  const glm::vec3 position = spline->PositionAt(distance_);
  const glm::vec3 heading = spline->TangentAt(distance_) * direction_;
  const glm::quat rotation = FacingRotation(heading);
  if (moveThroughRigidbody) {
    MoveRigidbody(position, rotation);
  } else {
    transform->SetPositionAndRotation(position, rotation);
  }
}

// The one place where the follower hands its pose to the physics: a body
// is moved so that contacts see the motion; an object without one is
// placed like the plain mode.
void SplineFollower::MoveRigidbody(const glm::vec3& position, const glm::quat& rotation) {
  if (auto* body = GetComponent<Rigidbody>()) {
    body->MovePosition(position);
    body->MoveRotation(rotation);
    return;
  }
  transform->SetPositionAndRotation(position, rotation);
}

void FieldCodec<SplineWrapMode>::Read(SplineWrapMode& out, const nlohmann::json& value,
                                      FieldReadContext&) {
  out = detail::ReadEnumName<SplineWrapMode>(kWrapNames, value);
}
void FieldCodec<SplineWrapMode>::Write(SplineWrapMode value, nlohmann::json& out) {
  out = detail::WriteEnumName(kWrapNames, value);
}

void FieldCodec<SplineUpdateMode>::Read(SplineUpdateMode& out, const nlohmann::json& value,
                                        FieldReadContext&) {
  out = detail::ReadEnumName<SplineUpdateMode>(kUpdateNames, value);
}
void FieldCodec<SplineUpdateMode>::Write(SplineUpdateMode value, nlohmann::json& out) {
  out = detail::WriteEnumName(kUpdateNames, value);
}

}  // namespace curbside
