/*
 * Turns an object by computing every pose from the rotation captured in OnEnable and the elapsed
 * seconds, never from the previous pose, so uneven frames add no drift. Re-enabling captures a new
 * start.
 */
#include "game/presentation/object_rotation.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(ObjectRotation, Field("speed", &ObjectRotation::speed),
                            Field("x", &ObjectRotation::x), Field("y", &ObjectRotation::y),
                            Field("z", &ObjectRotation::z))

void ObjectRotation::OnEnable() {
  from_ = transform->localRotation();
  BeginMotion(*this);
}

void ObjectRotation::OnDisable() {
  EndMotion();
}

void ObjectRotation::Pose(float seconds) {
  const glm::vec3 rates{x ? speed : 0.0f, y ? speed : 0.0f, z ? speed : 0.0f};
  transform->SetLocalRotation(SteadyTurn(from_, rates, seconds));
}

}  // namespace curbside
