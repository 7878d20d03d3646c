// The passenger figure: a low-poly person standing on its origin, facing
// -z, with head, torso and limbs as separate nodes. Each limb's node sits
// at its joint (shoulder, hip), so a rotation about x swings it; a positive
// angle swings it forward. Two looping animations pose it: "Idle" and "Walk".
// Several looks differ in build (height and breadth) and clothes, so that
// the people waiting at a stop are not three copies of one.
#pragma once

#include <string>
#include <vector>

#include "tools/modelgen/model.h"

namespace modelgen {

constexpr float kWalkCycleSeconds = 1.0f;
constexpr float kIdleCycleSeconds = 2.0f;

struct PassengerLook {
  std::string file;  // in assets/models
  float height;      // of the whole figure, metres
  float breadth;     // across the shoulders and hips, a factor of the usual
  glm::vec4 skin, shirt, trousers, hair;
};

const std::vector<PassengerLook>& PassengerLooks();
Model BuildPassenger(const PassengerLook& look);

}  // namespace modelgen
