// The punch-scale effect: the local scale swings around its resting value
// with an amplitude that decays to nothing over the duration.
#pragma once

#include <glm/glm.hpp>

#include "engine/tween/tween_effect.h"

namespace curbside::detail {

class PunchScaleEffect final : public TweenEffect {
 public:
  PunchScaleEffect(GameObject* target, const glm::vec3& restingScale, const glm::vec3& amount,
                   float duration);
  const glm::vec3& restingScale() const { return resting_; }

  // The share of `amount` added to the resting scale at progress t (0..1);
  // 0 at both ends.
  static float Swing(float t);

 private:
  void Apply(float progress) override;
  glm::vec3 resting_;
  glm::vec3 amount_;
};

}  // namespace curbside::detail
