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

#include "engine/core/run_length.h"
#include "platform/engine/application.h"

namespace curbside::detail {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CommandLine {
  bool help = false;
  bool version = false;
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

// Throws UsageError with a one-line reason.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
// The switches as --help prints them, from the table ParseCommandLine reads.
std::string UsageText();
// "curbside VERSION", one line.
std::string VersionText();

}  // namespace curbside::detail
