// The switches of the curbside executable.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/application.h"

namespace curbside::detail {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CommandLine {
  bool help = false;
  bool headless = false;
  std::optional<std::filesystem::path> dataDir;
  std::optional<RuntimePlatform> platform;
  std::vector<std::pair<std::string, bool>> remote;
  std::optional<bool> online;
  std::optional<double> seconds;
  std::optional<long long> frames;
  std::optional<std::filesystem::path> screenshot;
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> assets;
  std::vector<std::string> sceneSets;
  std::optional<std::uint32_t> seed;
  bool autopilot = false;
  std::optional<int> level;
  bool showFps = false;
};

// The levels --level can start, as the level list offers them.
inline constexpr int kLevelCount = 15;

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

// Throws UsageError with a one-line reason.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();

}  // namespace curbside::detail
