/*
 * Moves banners by tweening their anchored position between the centre and 2000 units to the left,
 * and hides the controls through their canvas group. A null object, or one without the needed
 * component, is ignored, so callers need not check first.
 */
#include "game/level/banner.h"

#include "platform/tween.h"

namespace curbside {

namespace {

constexpr float kSlideSeconds = 1.0f;
const glm::vec3 kShown{0.0f, 0.0f, 0.0f};
const glm::vec3 kHidden{-2000.0f, 0.0f, 0.0f};

void Slide(GameObject* banner, const glm::vec3& to, float seconds = kSlideSeconds) {
  if (!banner) return;
  RectTransform* rect = banner->GetComponent<RectTransform>();
  if (!rect) return;
  Tween::MoveAnchored(rect, to, {.time = seconds, .ease = Ease::Spring, .ignoreTimeScale = true});
}

}  // namespace

void SlideIn(GameObject* banner) {
  Slide(banner, kShown);
}

void SlideIn(GameObject* banner, float seconds) {
  Slide(banner, kShown, seconds);
}

void SlideOut(GameObject* banner) {
  Slide(banner, kHidden);
}

void ShowControls(GameObject* controls, bool shown) {
  if (!controls) return;
  CanvasGroup* group = controls->GetComponent<CanvasGroup>();
  if (!group) return;
  // Alpha alone would leave invisible buttons catching touches, so raycasts are switched along
  // with it.
  group->alpha = shown ? 1.0f : 0.0f;
  group->blocksRaycasts = shown;
}

}  // namespace curbside
