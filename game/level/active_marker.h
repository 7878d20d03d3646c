// The marker the player drives to now, as the screen and the mini-map show
// it: the active parking point's pick-up marker while its passengers wait,
// its drop-off marker while they ride; none between jobs or outside a level.
#pragma once

#include <optional>

#include "platform/engine.h"

namespace curbside {

struct ActiveMarker {
  Ref<GameObject> object;
  glm::vec3 position{0.0f};  // of its collider
  glm::vec3 forward{0.0f};   // the way a vehicle stands on it
  bool dropOff = false;
};

std::optional<ActiveMarker> FindActiveMarker();

}  // namespace curbside
