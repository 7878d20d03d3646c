// The rules of a run that need no scene: what the clocks show, what a
// delivery pays, when a stop counts as aligned and how a run ends. The run
// controller and the passenger sensor apply them; keeping them here lets the
// tables be checked without building a level.
#pragma once

#include <optional>
#include <string>

namespace curbside {

// The run clock as the display shows it: " m:ss" above a minute, with all
// the minutes (" 25:20"), " ss Sec" for the last minute.
std::string RunClockText(float secondsLeft);

// The passenger clock: whole seconds, truncated, then " sec to Drop".
std::string PassengerClockText(float secondsLeft);

// Whole seconds truncated toward zero, as "Time" is stored and the passenger
// clock is shown.
int WholeSeconds(float seconds);

// The fare of a delivery from the passenger clock at the drop-off.
int FareFor(float passengerTime);

// A clock enters its warning below this many seconds; the run clock already
// at this value.
inline constexpr float kWarningSeconds = 11.0f;

// A stop counts only while the vehicle heads within this angle of the marker.
inline constexpr float kAlignmentDegrees = 5.0f;
bool IsAligned(float angleDegrees);

// The parking gauge fills by this much per aligned frame.
inline constexpr float kGaugeStep = 0.03f;

// How a run ends, as stored under "GameOver"; nothing when it goes on. A
// won run waits for `endPosition` and then ends complete, whatever the
// clock or a failure flag raised behind the win say.
std::optional<std::string> DecideOutcome(bool endPosition, bool gameOver, float secondsLeft,
                                         bool won);

}  // namespace curbside
