// Paces a loop that vsync does not: each frame starts one period after the
// previous one started, and a late frame starts the count again instead of
// letting the next ones rush to catch up.
#pragma once

#include <chrono>
#include <optional>

namespace curbside::detail {

// Refresh rate assumed when the display reports none.
inline constexpr int kFallbackRefreshRate = 60;

// The rate to cap frames at, or none: only when the loop wants a cap, vsync
// was refused, and the setting (CURBSIDE_FRAME_CAP, may be null) is not "off".
std::optional<double> FrameCapRate(bool wanted, bool vsync, int refreshRate, const char* setting);

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FramePacer(double framesPerSecond);
  // Called as a frame ends: how long to sleep before the next one starts.
  Clock::duration Delay(Clock::time_point now);

 private:
  Clock::duration period_;
  std::optional<Clock::time_point> nextStart_;
};

}  // namespace curbside::detail
