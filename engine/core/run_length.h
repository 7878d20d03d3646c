// How long a run lasts, as the command line and scenario scripts take it.
#pragma once

#include <optional>
#include <string_view>

namespace curbside::detail {

// Frame counts and durations, as switches and scenario scripts take them.
// A count is a whole decimal number (digits only) up to kMaxFrames, about 19
// days at 60 frames a second; a duration is a finite decimal number of
// seconds from 0 to kMaxSeconds (11.6 days), with an optional exponent. Both
// return nothing for any other text, so that no value wraps or overflows.
inline constexpr long long kMaxFrames = 100'000'000;
inline constexpr double kMaxSeconds = 1'000'000;
inline constexpr const char* kFrameCountRule = "a whole number from 0 to 100000000";
inline constexpr const char* kDurationRule = "a number of seconds from 0 to 1000000";
std::optional<long long> ParseFrameCount(std::string_view text);
std::optional<double> ParseDuration(std::string_view text);

}  // namespace curbside::detail
