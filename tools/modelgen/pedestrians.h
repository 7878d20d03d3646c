// The people walking the pavements: low-poly figures in a coat over the
// trousers with a bag in the right hand, so that a walker is never taken
// for one of the level's passengers, who stand in bright shirts with empty
// hands. Each look is a body (coat and head) and the limbs the game swings
// as it walks: a leg hanging from its hip and an arm from its shoulder,
// each with its joint at its origin. The figure stands on its origin
// facing -z at 1.78 m; the game stretches it to each walker's build.
// Several looks differ in coat, trousers, skin, hair and bag.
#pragma once

#include <string>
#include <vector>

#include "tools/modelgen/model.h"

namespace modelgen {

constexpr float kPedestrianHeight = 1.78f;

struct PedestrianLook {
  std::string name;  // the body's file in assets/models, less ".glb"
  glm::vec4 skin, coat, trousers, hair, bag;
};

enum class PedestrianPart { kBody, kLeg, kArm, kBagArm };
inline constexpr PedestrianPart kPedestrianParts[] = {
    PedestrianPart::kBody, PedestrianPart::kLeg, PedestrianPart::kArm, PedestrianPart::kBagArm};

const std::vector<PedestrianLook>& PedestrianLooks();
std::string PedestrianPartFile(const PedestrianLook& look, PedestrianPart part);
Model BuildPedestrianPart(const PedestrianLook& look, PedestrianPart part);

}  // namespace modelgen
