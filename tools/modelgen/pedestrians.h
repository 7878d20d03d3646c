// The people walking the pavements: low-poly figures caught mid-stride, a
// coat over the trousers and a bag in the right hand, so that a walker is
// never taken for one of the level's passengers, who stand in bright shirts
// with empty hands. The figure stands on its origin facing -z at 1.78 m;
// the game stretches it to each walker's build. Several looks differ in
// coat, trousers, skin, hair and bag.
#pragma once

#include <string>
#include <vector>

#include "tools/modelgen/model.h"

namespace modelgen {

constexpr float kPedestrianHeight = 1.78f;

struct PedestrianLook {
  std::string file;  // in assets/models
  glm::vec4 skin, coat, trousers, hair, bag;
};

const std::vector<PedestrianLook>& PedestrianLooks();
Model BuildPedestrian(const PedestrianLook& look);

}  // namespace modelgen
