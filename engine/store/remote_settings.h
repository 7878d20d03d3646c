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

// Remote settings from DIR/remote-settings.json ({"AdsStatus": false}) and
// from --remote KEY=true|false, which wins over the file.
void LoadRemoteSettings(const std::filesystem::path& dataDir);
void ForceRemoteSetting(const std::string& key, bool value);
void ClearRemoteSettings();

}  // namespace curbside::detail
