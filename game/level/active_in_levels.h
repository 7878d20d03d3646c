// Keeps an object of the level scene only in the levels that use it: every
// level is played in the same scene, and its hazards belong to a few.
#pragma once

#include <vector>

#include "platform/engine.h"

namespace curbside {

class ActiveInLevels : public Component {
  CURBSIDE_COMPONENT(ActiveInLevels)

  std::vector<int> levels;  // the stored "Level" numbers the object is kept in

  void Awake() override;
};

}  // namespace curbside
