#include "game/presentation/horizontal_rotation.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(HorizontalRotation, Field("axis", &HorizontalRotation::axis),
                            Field("value", &HorizontalRotation::value),
                            Field("time", &HorizontalRotation::time),
                            Field("delay", &HorizontalRotation::delay),
                            Field("easeType", &HorizontalRotation::easeType))

void HorizontalRotation::OnEnable() {
  Tween::RotateLocalTo(gameObject, {0.0f, value, 0.0f}, {.time = 1.0f, .ignoreTimeScale = true});
}

}  // namespace curbside
