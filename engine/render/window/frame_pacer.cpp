// Deadlines of FramePacer and the choice of the cap's rate.
#include "engine/render/window/frame_pacer.h"

#include <string_view>

namespace curbside::detail {

// FrameCapRate decides whether frames need a cap and at what rate; FramePacer turns a rate into a
// period and keeps one deadline that Delay moves on.
std::optional<double> FrameCapRate(bool wanted, bool vsync, int refreshRate, const char* setting) {
  if (!wanted || vsync) return std::nullopt;
  if (setting != nullptr && std::string_view(setting) == "off") return std::nullopt;
  return refreshRate > 0 ? refreshRate : kFallbackRefreshRate;
}

FramePacer::FramePacer(double framesPerSecond)
    : period_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / framesPerSecond))) {}

FramePacer::Clock::duration FramePacer::Delay(Clock::time_point now) {
  if (nextStart_) *nextStart_ += period_;
  // With a 16 ms period, a frame due at 16 but ending at 20 waits zero, and the next is due at 36.
  if (!nextStart_ || now >= *nextStart_) {
    nextStart_ = now;
    return Clock::duration::zero();
  }
  return *nextStart_ - now;
}

}  // namespace curbside::detail
