// The frame clock behind Time. Times accumulate in double so that long runs
// keep their precision; the public API hands out floats.
#pragma once

namespace curbside::detail {

class Clock {
 public:
  static Clock& Get();
  // Starts a frame that lasted `unscaledSeconds` of real (or virtual) time.
  void BeginFrame(double unscaledSeconds);

  double time = 0.0;  // scaled
  double unscaledTime = 0.0;
  double realtime = 0.0;
  double deltaTime = 0.0;
  double unscaledDeltaTime = 0.0;
  int frame = 0;
  float timeScale = 1.0f;
  bool inFixedStep = false;  // deltaTime reads the fixed step while true
  static constexpr double kFixedDeltaTime = 0.02;
  static constexpr double kMaximumDeltaTime = 1.0 / 3.0;
  // Compensates float noise when comparing accumulated times with targets.
  static constexpr double kEpsilon = 1e-6;
};

}  // namespace curbside::detail
