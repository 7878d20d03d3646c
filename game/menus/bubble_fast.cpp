/*
 * Runs two scale tweens that start each other on completion, giving an endless pulse until the
 * component is disabled.
 */
#include "game/menus/bubble_fast.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(BubbleFast, Field("id1", &BubbleFast::id1),
                            Field("id2", &BubbleFast::id2))

namespace {
constexpr float kShrink = 0.98f;
constexpr float kGrow = 1.0f / kShrink;
constexpr float kStepSeconds = 0.2f;

TweenParams PulseStep(BubbleFast* owner, std::function<void()> next) {
  return {.time = kStepSeconds,
          .ease = Ease::InOutSine,
          .ignoreTimeScale = true,
          .owner = owner,
          .onComplete = std::move(next)};
}
}  // namespace

void BubbleFast::OnEnable() {
  transform->SetLocalScale(glm::vec3(1.0f));
  Shrink();
}

void BubbleFast::OnDisable() {
  // Either step may be the one running, so both are cancelled.
  Tween::Cancel(id1);
  Tween::Cancel(id2);
}

void BubbleFast::Shrink() {
  id1 = Tween::ScaleTo(gameObject, transform->localScale() * kShrink,
                       PulseStep(this, [this] { Grow(); }));
}

void BubbleFast::Grow() {
  id2 = Tween::ScaleTo(gameObject, transform->localScale() * kGrow,
                       PulseStep(this, [this] { Shrink(); }));
}

}  // namespace curbside
