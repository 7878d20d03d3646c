// A pedestrian as objects: a body the taxi stops against (a kinematic
// rigid body and a box collider, tagged "Pedestrian", never a passenger)
// and what is drawn of it, in one of a few builds and clothes: a figure
// whose legs and arms swing as it walks (its PedestrianStride). Its origin
// stands on the ground, facing -z.
#pragma once

#include "platform/engine.h"

namespace curbside {

inline constexpr int kPedestrianBuilds = 4;  // tall, short, broad, child

GameObject* BuildPedestrian(Transform* parent, int build, int clothes);

}  // namespace curbside
