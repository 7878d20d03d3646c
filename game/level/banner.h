// The level's banners slide in to the middle of the display and out past
// its left edge, on real time so that a slowed or paused run still sees them.
#pragma once

#include "platform/engine.h"

namespace curbside {

void SlideIn(GameObject* banner);
void SlideIn(GameObject* banner, float seconds);
void SlideOut(GameObject* banner);

// Hides the driving controls (transparent, touches pass through) or shows them.
void ShowControls(GameObject* controls, bool shown);

}  // namespace curbside
