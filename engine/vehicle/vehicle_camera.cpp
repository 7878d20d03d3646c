// The chase camera: places its own object behind and above the vehicle.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/vehicle.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(VehicleCamera, Field("target", &VehicleCamera::target),
                            Field("distance", &VehicleCamera::distance),
                            Field("height", &VehicleCamera::height),
                            Field("lookHeight", &VehicleCamera::lookHeight),
                            Field("followSpeed", &VehicleCamera::followSpeed),
                            Field("mostLag", &VehicleCamera::mostLag))

namespace {

// An unset or lost target falls back to a vehicle found in the world, looked up again on each
// call.
Transform* Followed(const Ref<Transform>& target) {
  if (Transform* set = target.get()) return set;
  auto* vehicle = FindObjectOfType<VehicleController>();
  return vehicle ? vehicle->transform : nullptr;
}

// The heading of a forward direction on the ground plane; 0 along -z.
float HeadingOf(const glm::vec3& forward, float otherwise) {
  if (std::abs(forward.x) + std::abs(forward.z) < 1e-4f) return otherwise;
  return std::atan2(-forward.x, -forward.z);
}

// From `from` to `to` the shorter way round, in radians.
float Turn(float from, float to) {
  constexpr float kPi = std::numbers::pi_v<float>;
  return std::remainder(to - from, 2.0f * kPi);
}

}  // namespace

void VehicleCamera::OnEnable() {
  // The next LateUpdate then jumps to its place instead of swinging over from an old heading and
  // height.
  placed_ = false;
}

void VehicleCamera::LateUpdate() {
  Transform* followed = Followed(target);
  if (!followed) return;
  const glm::vec3 origin = followed->position();
  // A vehicle pointing straight up or down has no heading, so the last one is kept.
  const float wanted = HeadingOf(followed->forward(), heading_);
  // The exponential makes the easing independent of the frame rate: at followSpeed 2, one frame of
  // 0.1 s and two of 0.05 s both leave e^-0.2, about 82%, of the gap.
  const float blend = 1.0f - std::exp(-std::max(0.0f, followSpeed) * Time::deltaTime());
  if (placed_) {
    const float most = glm::radians(std::max(0.0f, mostLag));
    const float trailed = heading_ + Turn(heading_, wanted) * blend;
    // The lag is measured back from the wanted heading and capped: trailing by 35 degrees with
    // mostLag at 20 leaves the camera 20 behind.
    heading_ = wanted + std::clamp(Turn(wanted, trailed), -most, most);
    height_ += (origin.y + height - height_) * blend;
  } else {
    heading_ = wanted;
    height_ = origin.y + height;
  }
  placed_ = true;
  // Heading 0 faces -z, so this offset points to +z, behind the vehicle.
  glm::vec3 now = origin + glm::vec3(std::sin(heading_), 0.0f, std::cos(heading_)) * distance;
  now.y = height_;
  const glm::vec3 look = origin + glm::vec3(0.0f, lookHeight, 0.0f) - now;
  // A camera sitting on its look point has no direction to normalize, so it keeps its rotation.
  if (glm::length(look) > 1e-4f) {
    transform->SetPositionAndRotation(now, glm::quatLookAt(glm::normalize(look), {0, 1, 0}));
  } else {
    transform->SetPosition(now);
  }
}

}  // namespace curbside
