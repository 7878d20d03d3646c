/*
 * Measures progress against a fixed mark, so small gains add up over frames until they restart the
 * timer.
 */
#include "game/autopilot/stuck_detector.h"

namespace curbside {

bool StuckDetector::Update(float progress, float deltaTime) {
  if (progress >= mark_ + minProgress_) {
    Reset(progress);
    return false;
  }
  waited_ += deltaTime;
  return waited_ >= patience_;
}

void StuckDetector::Reset(float progress) {
  mark_ = progress;
  waited_ = 0.0f;
}

}  // namespace curbside
