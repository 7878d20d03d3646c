/*
 * Turns the inherited axis name and timing into one ping-pong move tween, which Start launches
 * once and which then runs without an Update.
 */
#include "game/presentation/vertical_rotation.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(VerticalRotation, CURBSIDE_AXIS_MOTION_FIELDS(VerticalRotation))

void VerticalRotation::Start() {
  TweenParams params{
      .isLocal = true, .time = time, .delay = delay, .ease = easeType, .loop = LoopType::PingPong};
  // An axis name that is not recognised leaves the object still and logs its path.
  if (!params.SetCoordinate(axis, value)) {
    Debug::LogError("VerticalRotation on " + gameObject->path() + ": no axis named \"" + axis +
                    "\"");
    return;
  }
  Tween::MoveTo(gameObject, std::move(params));
}

}  // namespace curbside
