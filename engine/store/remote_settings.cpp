// Remote settings: the file's values, the forced values, and the lookup that
// prefers a forced value over the file and the file over the fallback.
#include "engine/store/remote_settings.h"

#include <optional>

#include "engine/json/json_document.h"
#include "engine/store/settings_file.h"
#include "platform/engine/application.h"
#include "platform/engine/preferences.h"

namespace curbside::detail {
namespace {

// The two layers stay separate maps, so reloading the file never disturbs a forced value.
struct RemoteValues {
  std::map<std::string, bool> fromFile;
  std::map<std::string, bool> forced;
};

// The static is built on the first call, so other functions here need no set-up step. Nothing
// locks the maps, so callers must not write while another thread looks up a setting.
RemoteValues& Values() {
  static RemoteValues values;
  return values;
}

std::map<std::string, bool> BooleansOf(const nlohmann::json& document,
                                       const std::filesystem::path& file) {
  std::map<std::string, bool> settings;
  for (const auto& [key, value] : document.items()) {
    // No conversion is tried: 1 or "true" is logged and left out, and a lookup of that key then
    // falls through to the caller's fallback.
    if (value.is_boolean()) {
      settings[key] = value.get<bool>();
    } else {
      Debug::LogError("Remote setting " + QuoteForMessage(key) + " in " + PathForLog(file) +
                      " is " + Excerpt(value) + ", not true or false; ignored");
    }
  }
  return settings;
}

}  // namespace

std::filesystem::path RemoteSettingsPath(const std::filesystem::path& dataDir) {
  return dataDir / "remote-settings.json";
}

std::map<std::string, bool> ReadRemoteSettingsFile(const std::filesystem::path& file) {
  const std::optional<nlohmann::json> document = ReadSettingsFile(file, "Remote settings");
  return document ? BooleansOf(*document, file) : std::map<std::string, bool>{};
}

void LoadRemoteSettings(const std::filesystem::path& dataDir) {
  // Assigning the whole map drops keys that have gone from the file since the last load.
  Values().fromFile = ReadRemoteSettingsFile(RemoteSettingsPath(dataDir));
}

void ForceRemoteSetting(const std::string& key, bool value) {
  Values().forced[key] = value;
}

void ClearRemoteSettings() {
  Values() = RemoteValues{};
}

}  // namespace curbside::detail

namespace curbside {

bool RemoteSettings::GetBool(const std::string& key, bool fallback) {
  const detail::RemoteValues& values = detail::Values();
  // The order of this list is the precedence. Presence decides, not the value: with AdsStatus
  // forced to false and true in the file, the first pass returns false.
  for (const auto* source : {&values.forced, &values.fromFile}) {
    if (const auto found = source->find(key); found != source->end()) return found->second;
  }
  return fallback;
}

}  // namespace curbside
