// Remote settings: the file's values, the forced values, and the lookup that
// prefers a forced value over the file and the file over the fallback.
#include "engine/store/remote_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/app/app_setup.h"
#include "platform/engine/application.h"
#include "platform/engine/preferences.h"

namespace curbside::detail {
namespace {

struct RemoteValues {
  std::map<std::string, bool> fromFile;
  std::map<std::string, bool> forced;
};

RemoteValues& Values() {
  static RemoteValues values;
  return values;
}

std::map<std::string, bool> BooleansOf(const nlohmann::json& document,
                                       const std::filesystem::path& file) {
  std::map<std::string, bool> settings;
  for (const auto& [key, value] : document.items()) {
    if (value.is_boolean()) {
      settings[key] = value.get<bool>();
    } else {
      Debug::LogError("Remote setting \"" + key + "\" in " + file.string() +
                      " is not true or false; ignored");
    }
  }
  return settings;
}

}  // namespace

std::filesystem::path RemoteSettingsPath(const std::filesystem::path& dataDir) {
  return dataDir / "remote-settings.json";
}

std::map<std::string, bool> ReadRemoteSettingsFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return {};
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) {
    Debug::LogError("Remote settings " + file.string() + " cannot be read; ignored");
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false, true);
  if (document.is_discarded() || !document.is_object()) {
    Debug::LogError("Remote settings " + file.string() +
                    " is not a JSON object of true/false values; ignored");
    return {};
  }
  return BooleansOf(document, file);
}

void LoadRemoteSettings(const std::filesystem::path& dataDir) {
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
  for (const auto* source : {&values.forced, &values.fromFile}) {
    if (const auto found = source->find(key); found != source->end()) return found->second;
  }
  return fallback;
}

}  // namespace curbside
