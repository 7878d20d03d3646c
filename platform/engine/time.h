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
  // This frame's length on the wall clock while a window shows the frames,
  // even when a script runs them on the virtual clock; without a window, the
  // unscaled step.
  static float realDeltaTime();
  // Scaled seconds since start with every frame counted at realDeltaTime:
  // the game time a player watching the window has seen pass.
  static float wallTime();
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
