// A traffic car as objects: its body (a kinematic rigid body and one box
// collider, tagged "Traffic") and what is drawn of it, in one of a few
// kinds and paints. Its origin stands on the road, facing -z.
#pragma once

#include "platform/engine.h"

namespace curbside {

inline constexpr int kTrafficCarKinds = 3;  // saloon, hatchback, van

GameObject* BuildTrafficCar(Transform* parent, int kind, int paint);

}  // namespace curbside
