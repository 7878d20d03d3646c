// Frame time. The clock is chosen by the application: the wall clock in a
// window, a virtual clock headless (every frame advances by a fixed step).
#pragma once

namespace curbside {

class Time {
 public:
  static float deltaTime();          // scaled, clamped to maximumDeltaTime
  static float unscaledDeltaTime();  // real step of this frame, clamped
  static float time();               // scaled seconds since start
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float fixedDeltaTime();  // 0.02 s
  static float maximumDeltaTime();
  static int frameCount();

  static float timeScale();
  // Takes effect from the next frame on.
  static void SetTimeScale(float scale);
};

}  // namespace curbside
