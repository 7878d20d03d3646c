// The passenger figure: a low-poly person standing on its origin, facing
// -z, with head, torso and limbs as separate nodes. Each limb's node sits
// at its joint (shoulder, hip), so a rotation about x swings it; a positive
// angle swings it forward. Two looping animations pose it: "Idle" and "Walk".
#pragma once

#include "tools/modelgen/model.h"

namespace modelgen {

constexpr float kWalkCycleSeconds = 1.0f;
constexpr float kIdleCycleSeconds = 2.0f;

Model BuildPassenger();

}  // namespace modelgen
