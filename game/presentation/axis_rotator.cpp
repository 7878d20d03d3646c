/*
 * Turns its object by Axis times smooth degrees per second, scaled by frame time to suit any frame
 * rate.
 */
#include "game/presentation/axis_rotator.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(AxisRotator, Field("Axis", &AxisRotator::Axis),
                            Field("smooth", &AxisRotator::smooth))

void AxisRotator::Update() {
  transform->Rotate(Axis * Time::deltaTime() * smooth);
}

}  // namespace curbside
