/*
 * Parses frame counts and durations from text, accepting a value only when the whole text was
 * consumed and the result is within its limit.
 */
#include "engine/core/run_length.h"
#include "engine/core/decimal_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace curbside::detail {

namespace {

bool StartsWithDigit(std::string_view text) {
  // std::isdigit is undefined for negative values, and a non-ASCII byte is negative where char is
  // signed, hence the cast.
  return !text.empty() && std::isdigit(static_cast<unsigned char>(text.front()));
}

}  // namespace

std::optional<long long> ParseFrameCount(std::string_view text) {
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
    return std::nullopt;
  }
  long long count = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  // Too many digits for a long long give an error here, not a wrapped value; 100000000 passes,
  // 100000001 does not.
  if (error != std::errc() || end != text.data() + text.size() || count > kMaxFrames) {
    return std::nullopt;
  }
  return count;
}

std::optional<double> ParseDuration(std::string_view text) {
  // A leading digit keeps out signs, spaces, "inf" and "nan".
  if (!StartsWithDigit(text)) return std::nullopt;
  double seconds = 0;
  const auto [end, error] = ReadDecimal(text.data(), text.data() + text.size(), seconds);
  // Stopping before the end means trailing text, as in "2.5s".
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) ||
      seconds > kMaxSeconds) {
    return std::nullopt;
  }
  return seconds;
}

}  // namespace curbside::detail
