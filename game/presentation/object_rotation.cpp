/*
 * Scales speed by the frame's deltaTime so that the rate does not depend on the frame rate: 90
 * degrees per second over a 0.02 s frame turns 1.8 degrees.
 */
#include "game/presentation/object_rotation.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(ObjectRotation, Field("speed", &ObjectRotation::speed),
                            Field("x", &ObjectRotation::x), Field("y", &ObjectRotation::y),
                            Field("z", &ObjectRotation::z))

void ObjectRotation::Update() {
  const float step = speed * Time::deltaTime();
  if (x) transform->Rotate({step, 0.0f, 0.0f});
  if (y) transform->Rotate({0.0f, step, 0.0f});
  if (z) transform->Rotate({0.0f, 0.0f, step});
}

}  // namespace curbside
