#include "game/presentation/vertical_rotation.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(VerticalRotation, Field("axis", &VerticalRotation::axis),
                            Field("value", &VerticalRotation::value),
                            Field("time", &VerticalRotation::time),
                            Field("delay", &VerticalRotation::delay),
                            Field("easeType", &VerticalRotation::easeType))

void VerticalRotation::Start() {
  TweenParams params{
      .isLocal = true, .time = time, .delay = delay, .ease = easeType, .loop = LoopType::PingPong};
  if (!params.SetCoordinate(axis, value)) {
    Debug::LogError("VerticalRotation on " + gameObject->path() + ": no axis named \"" + axis +
                    "\"");
    return;
  }
  Tween::MoveTo(gameObject, std::move(params));
}

}  // namespace curbside
