/*
 * Hands the turn to a tween that ignores the time scale, so it still plays while the game is
 * paused.
 */
#include "game/presentation/horizontal_rotation.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(HorizontalRotation, CURBSIDE_AXIS_MOTION_FIELDS(HorizontalRotation))

void HorizontalRotation::OnEnable() {
  Tween::RotateLocalTo(gameObject, {0.0f, value, 0.0f}, {.time = 1.0f, .ignoreTimeScale = true});
}

}  // namespace curbside
