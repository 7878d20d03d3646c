/*
 * Advances the frame's clocks and hands them out as floats. Clock::BeginFrame derives capped,
 * scaled game time from one measured length and wall time from another; the Time functions read or
 * set the current Clock.
 */
#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/service.h"
#include "platform/engine/time.h"

namespace curbside {

namespace detail {

Clock& Clock::Get() {
  return Service<Clock>::Get();
}

void Clock::BeginFrame(double unscaledSeconds, double wallSeconds) {
  ++frame;
  realtime += unscaledSeconds;
  unscaledDeltaTime = unscaledSeconds;
  unscaledTime += unscaledSeconds;
  // A long hitch must not throw game time (and the physics) far ahead.
  deltaTime = std::min(unscaledSeconds, kMaximumDeltaTime) * timeScale;
  // After a hitch this total falls behind unscaledTime, which takes the full length.
  time += deltaTime;
  wallDeltaTime = wallSeconds;
  // Scaled but not capped: at timeScale 0.5, a frame of 2 wall seconds adds 1.
  wallTime += wallSeconds * timeScale;
}

}  // namespace detail

using detail::Clock;

float Time::deltaTime() {
  const Clock& clock = Clock::Get();
  // Code called from a fixed step gets the step's length, not the frame's.
  return static_cast<float>(clock.inFixedStep ? Clock::kFixedDeltaTime : clock.deltaTime);
}
float Time::unscaledDeltaTime() {
  return static_cast<float>(Clock::Get().unscaledDeltaTime);
}
float Time::realDeltaTime() {
  return static_cast<float>(Clock::Get().wallDeltaTime);
}
float Time::wallTime() {
  return static_cast<float>(Clock::Get().wallTime);
}
float Time::time() {
  return static_cast<float>(Clock::Get().time);
}
float Time::unscaledTime() {
  return static_cast<float>(Clock::Get().unscaledTime);
}
float Time::realtimeSinceStartup() {
  return static_cast<float>(Clock::Get().realtime);
}
float Time::fixedDeltaTime() {
  return static_cast<float>(Clock::kFixedDeltaTime);
}
float Time::maximumDeltaTime() {
  return static_cast<float>(Clock::kMaximumDeltaTime);
}
int Time::frameCount() {
  return Clock::Get().frame;
}
float Time::timeScale() {
  return Clock::Get().timeScale;
}
void Time::SetTimeScale(float scale) {
  // A negative scale becomes 0, so game time cannot run backwards.
  Clock::Get().timeScale = std::max(0.0f, scale);
}

}  // namespace curbside
