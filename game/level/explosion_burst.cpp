/*
 * Gives each direct child that has a rigid body one velocity change of the same size, whatever its
 * mass.
 */
#include "game/level/explosion_burst.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(ExplosionBurst, Field("speed", &ExplosionBurst::speed),
                            Field("lift", &ExplosionBurst::lift))

void ExplosionBurst::Start() {
  const glm::vec3 centre = transform->position();
  const glm::vec3 up = transform->up();
  for (int i = 0; i < transform->childCount(); ++i) {
    Transform* piece = transform->GetChild(i);
    auto* body = piece->gameObject->GetComponent<Rigidbody>();
    if (!body) continue;
    glm::vec3 out = piece->position() - centre;
    // Takes away the part along up; a piece on the axis has nothing left and uses forward instead.
    out -= up * glm::dot(out, up);
    out = glm::length(out) > 1e-4f ? glm::normalize(out) : transform->forward();
    // With lift at 0.6 the mix is 0.4 out and 0.6 up, about 56 degrees of climb.
    const glm::vec3 heading = glm::normalize(out * (1.0f - lift) + up * lift);
    body->AddForce(heading * speed, ForceMode::VelocityChange);
  }
}

}  // namespace curbside
