// The frame clock behind Time. Times accumulate in double so that long runs
// keep their precision; the public API hands out floats.
#pragma once

namespace curbside::detail {

class Clock {
 public:
  static Clock& Get();
  // Starts a frame that lasted `unscaledSeconds` of real (or virtual) time;
  // `wallSeconds` is its length on the wall clock when a window shows it.
  void BeginFrame(double unscaledSeconds, double wallSeconds);
  void BeginFrame(double unscaledSeconds) { BeginFrame(unscaledSeconds, unscaledSeconds); }

  double time = 0.0;  // scaled
  double unscaledTime = 0.0;
  double realtime = 0.0;
  double deltaTime = 0.0;
  double unscaledDeltaTime = 0.0;
  double wallDeltaTime = 0.0;
  double wallTime = 0.0;  // scaled, every frame at its wall-clock length
  int frame = 0;
  float timeScale = 1.0f;
  bool inFixedStep = false;  // deltaTime reads the fixed step while true
  static constexpr double kFixedDeltaTime = 0.02;
  static constexpr double kMaximumDeltaTime = 1.0 / 3.0;
  // Compensates float noise when comparing accumulated times with targets.
  static constexpr double kEpsilon = 1e-6;
};

}  // namespace curbside::detail
