/*
 * Turns the object from the local rotation it had on enabling: Pose works from that start and the
 * seconds given, adding nothing up.
 */
#include "game/presentation/axis_rotator.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(AxisRotator, Field("Axis", &AxisRotator::Axis),
                            Field("smooth", &AxisRotator::smooth))

void AxisRotator::OnEnable() {
  from_ = transform->localRotation();
  BeginMotion(*this);
}

void AxisRotator::OnDisable() {
  EndMotion();
}

void AxisRotator::Pose(float seconds) {
  transform->SetLocalRotation(SteadyTurn(from_, Axis * smooth, seconds));
}

}  // namespace curbside
