#include "game/level/run_rules.h"

#include <cmath>
#include <cstdio>

namespace curbside {

namespace {

struct ClockParts {
  long long minutes;
  long long seconds;
};

// The clock reads as a time span rounded to whole milliseconds; only its
// whole minutes and seconds are ever shown.
ClockParts SplitClock(float secondsLeft) {
  const long long millis = std::llround(static_cast<double>(secondsLeft) * 1000.0);
  const long long wholeSeconds = millis / 1000;
  return {wholeSeconds / 60, wholeSeconds % 60};
}

}  // namespace

std::string RunClockText(float secondsLeft) {
  char text[48];
  if (secondsLeft > 60.0f) {
    const ClockParts parts = SplitClock(secondsLeft);
    // Every digit of the minutes: the long levels run for more than ten.
    std::snprintf(text, sizeof text, " %lld:%02lld", parts.minutes, parts.seconds);
    return text;
  }
  // A clock that has run out shows zero for its last frame instead of a
  // negative span's garbled digits; a full minute reads 60, not 00.
  const long long millis = std::llround(std::fmax(secondsLeft, 0.0f) * 1000.0);
  std::snprintf(text, sizeof text, " %02lld Sec", millis / 1000);
  return text;
}

int WholeSeconds(float seconds) {
  return static_cast<int>(std::trunc(seconds));
}

std::string PassengerClockText(float secondsLeft) {
  return std::to_string(WholeSeconds(secondsLeft)) + " sec to Drop";
}

int FareFor(float passengerTime) {
  if (passengerTime >= 90.0f && passengerTime < 100.0f) return 250;
  if (passengerTime >= 80.0f && passengerTime < 90.0f) return 200;
  if (passengerTime >= 70.0f && passengerTime < 80.0f) return 150;
  return 100;
}

bool IsAligned(float angleDegrees) {
  return angleDegrees < kAlignmentDegrees;
}

std::optional<std::string> DecideOutcome(bool endPosition, bool gameOver, float secondsLeft,
                                         bool won) {
  if (won) return endPosition ? std::optional<std::string>("LevelComplete") : std::nullopt;
  if (endPosition && !gameOver) return "LevelComplete";
  if (gameOver && !endPosition) return "Crash";
  if (!endPosition && !gameOver && secondsLeft <= 0.0f) return "TimeUp";
  return std::nullopt;
}

}  // namespace curbside
