// One recorded physics step of the player's vehicle: where it stood and
// which way it faced.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace curbside {

struct PointInTime {
  PointInTime(const glm::vec3& where, const glm::quat& facing)
      : position(where), rotation(facing) {}

  glm::vec3 position;
  glm::quat rotation;
};

}  // namespace curbside
