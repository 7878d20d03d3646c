// Small JSON settings files from the data directory and the assets
// (remote-settings.json, ads.json). Only a regular file of a sane size is
// read, so a FIFO, a device or a runaway file can neither block nor flood
// start-up, and every problem with a file is one log line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace curbside::detail {

inline constexpr std::uintmax_t kMaxSettingsFileBytes = 1024 * 1024;

// The JSON object in file (comments allowed). No file: nullopt, silently.
// A file that cannot be used (not a regular file, larger than
// kMaxSettingsFileBytes, unreadable, not JSON, not an object) is logged as
// "WHAT FILE: problem; ignored" and reads as an empty object.
std::optional<nlohmann::json> ReadSettingsFile(const std::filesystem::path& file,
                                               const std::string& what);

// A path as a log line names it: control characters escaped.
std::string PathForLog(const std::filesystem::path& path);

}  // namespace curbside::detail
