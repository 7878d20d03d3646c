#include "game/traffic/pedestrian_stride.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(PedestrianStride, Field("legLength", &PedestrianStride::legLength))

namespace {

constexpr float kLegSwing = 22.0f;  // degrees each leg swings from upright
constexpr float kArmSwing = 16.0f;  // the free arm, against its leg
constexpr float kBagSwing = 0.3f;   // of the free arm's swing: the bag is heavy
constexpr float kSettleSeconds = 0.25f;
// The walk is stepped at the physics rate, which drawn frames may outrun:
// a walker that covered nothing for this long has stopped.
constexpr float kStoppedAfter = 0.1f;

// A limb hung from its joint, turned forward (-z) by a positive angle.
void Swing(Transform* limb, float degrees) {
  if (limb) limb->SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)));
}

}  // namespace

void PedestrianStride::OnEnable() {
  lastSeconds_ = 0.0f;
  lastCovered_ = covered;
  stillFor_ = kStoppedAfter;
  BeginMotion(*this);
}

void PedestrianStride::OnDisable() {
  EndMotion();
}

void PedestrianStride::Pose(float seconds) {
  const float elapsed = std::max(0.0f, seconds - lastSeconds_);
  lastSeconds_ = seconds;
  stillFor_ = covered == lastCovered_ ? stillFor_ + elapsed : 0.0f;
  lastCovered_ = covered;
  const float settle = std::min(1.0f, elapsed / kSettleSeconds);
  swing_ += std::clamp((stillFor_ < kStoppedAfter ? 1.0f : 0.0f) - swing_, -settle, settle);
  // A foot travels twice its reach, forward and back, each step.
  const float cycle = 4.0f * legLength * std::sin(glm::radians(kLegSwing));
  const float phase = std::sin(2.0f * std::numbers::pi_v<float> * covered / cycle) * swing_;
  const float leg = kLegSwing * phase;
  Swing(legL, leg);
  Swing(legR, -leg);
  Swing(armL, -kArmSwing * phase);
  Swing(armR, kBagSwing * kArmSwing * phase);
}

}  // namespace curbside
