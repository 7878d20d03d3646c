// Frame time. The clock is chosen by the application: the wall clock in a
// window, a virtual clock headless (every frame advances by a fixed step).
#pragma once

namespace curbside {

class Time {
 public:
  // Scaled step of this frame (the real step is first clamped to
  // maximumDeltaTime); inside FixedUpdate, the fixed step.
  static float deltaTime();
  static float unscaledDeltaTime();  // real step of this frame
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
