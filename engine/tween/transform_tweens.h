// The effects that carry a value of a transform or a widget from where it
// stands to a target: scale, local rotation, position, anchored position;
// and the delayed call, an effect that changes nothing and completes.
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/tween/tween_effect.h"
#include "platform/engine/ui.h"

namespace curbside::detail {

class ScaleEffect final : public TweenEffect {
 public:
  ScaleEffect(GameObject* target, const glm::vec3& to, const TweenParams& params);

 private:
  void Begin() override;
  float Distance() const override;
  void Apply(float progress) override;
  glm::vec3 from_{1.0f};
  glm::vec3 to_;
};

class RotateLocalEffect final : public TweenEffect {
 public:
  RotateLocalEffect(GameObject* target, const glm::quat& to, const TweenParams& params);

 private:
  void Begin() override;
  float Distance() const override;  // degrees
  void Apply(float progress) override;
  glm::quat from_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat to_;
};

class MoveToEffect final : public TweenEffect {
 public:
  explicit MoveToEffect(GameObject* target, const TweenParams& params);

 private:
  void Begin() override;
  float Distance() const override;
  void Apply(float progress) override;
  glm::vec3 Position() const;
  std::optional<float> targetX_, targetY_, targetZ_;
  bool isLocal_;
  glm::vec3 from_{0.0f};
  glm::vec3 to_{0.0f};
};

class AnchoredMoveEffect final : public TweenEffect {
 public:
  AnchoredMoveEffect(RectTransform* rect, const glm::vec3& to, const TweenParams& params);

 private:
  void Begin() override;
  float Distance() const override;
  void Apply(float progress) override;
  Ref<RectTransform> rect_;
  glm::vec3 from_{0.0f};
  glm::vec3 to_;
};

class DelayedCallEffect final : public TweenEffect {
 public:
  using TweenEffect::TweenEffect;

 private:
  void Apply(float) override {}
};

}  // namespace curbside::detail
