// Remote settings as this build serves them: booleans from a JSON file in the
// data directory, overridden by switches given on the command line.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace curbside::detail {

std::filesystem::path RemoteSettingsPath(const std::filesystem::path& dataDir);

// The booleans of a settings file such as {"AdsStatus": false}. A missing file
// holds none; a file that cannot be used (see ReadSettingsFile), or an entry
// that is not a boolean, is one log line with the file's path and left out.
std::map<std::string, bool> ReadRemoteSettingsFile(const std::filesystem::path& file);

}  // namespace curbside::detail
