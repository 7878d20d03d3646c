// What the simulated networks put on screen in a window: the banners, and a
// full-screen card for the advertisement in front, naming its network. A
// rewarded video's card counts down; closing it before the end forfeits
// the reward.
#pragma once

#include "engine/ui/overlay.h"

namespace curbside::detail {

class AdCardLayer final : public OverlayLayer {
 public:
  void Draw(DrawList& list) const override;
  bool HandlePress(const glm::vec2& position) override;

  // The card's close button, for a screen of the given size.
  static Rect CloseButton(int screenWidth, int screenHeight);
};

}  // namespace curbside::detail
