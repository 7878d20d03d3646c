// The chase camera: places its own object behind and above the vehicle.
#include <cmath>

#include "platform/vehicle.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(VehicleCamera, Field("target", &VehicleCamera::target),
                            Field("distance", &VehicleCamera::distance),
                            Field("height", &VehicleCamera::height),
                            Field("lookHeight", &VehicleCamera::lookHeight),
                            Field("followSpeed", &VehicleCamera::followSpeed))

namespace {

// A target that is unset or gone falls back to a vehicle found in the scene, or null if there is
// none.
Transform* Followed(const Ref<Transform>& target) {
  if (Transform* set = target.get()) return set;
  auto* vehicle = FindObjectOfType<VehicleController>();
  return vehicle ? vehicle->transform : nullptr;
}

// Behind the target along its heading on the ground plane.
glm::vec3 ChasePoint(const Transform& followed, float distance, float height) {
  glm::vec3 heading = followed.forward();
  heading.y = 0.0f;
  // A target pointing straight up or down has no heading left once y is dropped; normalizing it
  // would divide by zero, so -z stands in.
  heading = glm::length(heading) > 1e-4f ? glm::normalize(heading) : glm::vec3(0, 0, -1);
  return followed.position() - heading * distance + glm::vec3(0.0f, height, 0.0f);
}

}  // namespace

void VehicleCamera::OnEnable() {
  // Makes the next LateUpdate jump to its place instead of gliding from an old one.
  placed_ = false;
}

void VehicleCamera::LateUpdate() {
  Transform* followed = Followed(target);
  if (!followed) return;
  const glm::vec3 wanted = ChasePoint(*followed, distance, height);
  // Exponential, so the pace does not depend on the frame rate: a followSpeed of 5 over 0.1 s
  // covers about 39%, in one frame or two.
  const float blend = 1.0f - std::exp(-std::max(0.0f, followSpeed) * Time::deltaTime());
  const glm::vec3 now = placed_ ? glm::mix(transform->position(), wanted, blend) : wanted;
  placed_ = true;
  const glm::vec3 look = followed->position() + glm::vec3(0.0f, lookHeight, 0.0f) - now;
  // With the camera on the look point there is no direction, so the rotation is kept.
  if (glm::length(look) > 1e-4f) {
    transform->SetPositionAndRotation(now, glm::quatLookAt(glm::normalize(look), {0, 1, 0}));
  } else {
    transform->SetPosition(now);
  }
}

}  // namespace curbside
