// The edge of the world: the player's vehicle may be over any of the areas
// (each [min x, min z, max x, max z]) and above the floor. One that gets
// anywhere else, past the walls or through the ground, is treated as a fall
// into the water at once, or, with no rescue to offer, loses the run; it is
// never left falling while the clock runs down. It watches again once the
// vehicle is back inside.
#pragma once

#include <vector>

#include "platform/engine.h"

namespace curbside {

class WorldBounds : public Component {
  CURBSIDE_COMPONENT(WorldBounds)

 public:
  std::vector<glm::vec4> areas;
  float floor = -10.0f;  // metres

  void FixedUpdate() override;

  bool Contains(const glm::vec3& position) const;

 private:
  bool left_ = false;
};

}  // namespace curbside
