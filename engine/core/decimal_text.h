// Decimal numbers to and from text, as std::from_chars and std::to_chars do.
// Emscripten's libc++ has neither for floating point; there strtod stands
// in, which also takes what from_chars refuses (leading spaces, a sign,
// hexadecimal), so callers that care check the first character themselves,
// and printf's shortest precision that reads back the same.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace curbside::detail {

inline std::from_chars_result ReadDecimal(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  return std::from_chars(first, last, value);
#else
  const std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(text.c_str(), &end);
  const auto read = static_cast<std::size_t>(end - text.c_str());
  if (read == 0) return {first, std::errc::invalid_argument};
  if (errno == ERANGE) return {first + read, std::errc::result_out_of_range};
  value = parsed;
  return {first + read, std::errc()};
#endif
}

// The shortest digits that read back as the same float: 1e-40 stays 1e-40.
inline std::string ShortestDecimal(float value) {
  char digits[32];
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  const auto written = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, written.ptr);
#else
  constexpr int kFloatDigits = 9;  // enough for any float to read back
  for (int precision = 1;; ++precision) {
    std::snprintf(digits, sizeof digits, "%.*g", precision, static_cast<double>(value));
    if (precision == kFloatDigits || std::strtof(digits, nullptr) == value) return digits;
  }
#endif
}

}  // namespace curbside::detail
