// Loading of the advertising build settings and start-up of the simulated
// networks and their cards.
#include "engine/ads/ads_setup.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/ads/simulated_networks.h"
#include "platform/ads.h"
#include "platform/engine/application.h"

namespace curbside::detail {
namespace {

constexpr const char* kFileName = "ads.json";

std::optional<std::map<std::string, std::string>> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text.str(), nullptr, true, true);
  } catch (const nlohmann::json::parse_error& error) {
    Debug::LogError("Advertising settings " + path.string() +
                    " are not valid JSON: " + error.what());
    return std::map<std::string, std::string>{};
  }
  if (!document.is_object()) {
    Debug::LogError("Advertising settings " + path.string() + " must be a JSON object");
    return std::map<std::string, std::string>{};
  }
  std::map<std::string, std::string> settings;
  for (const auto& [key, value] : document.items()) {
    if (!value.is_string()) {
      Debug::LogError("Advertising settings " + path.string() + ": \"" + key +
                      "\" must be a string");
      continue;
    }
    settings[key] = value.get<std::string>();
  }
  return settings;
}

std::filesystem::path DefaultAssetDir() {
  return CURBSIDE_ASSET_DIR;
}

std::optional<std::map<std::string, std::string>>& Current() {
  static std::optional<std::map<std::string, std::string>> settings;
  return settings;
}

}  // namespace

std::map<std::string, std::string> ReadAdSettings(const std::filesystem::path& assetDir,
                                                  const std::filesystem::path& dataDir) {
  const std::filesystem::path shipped =
      (assetDir.empty() ? DefaultAssetDir() : assetDir) / kFileName;
  auto settings = ReadFile(shipped);
  if (!settings) {
    Debug::LogError("Advertising settings " + shipped.string() + " are missing");
    settings.emplace();
  }
  if (!dataDir.empty()) {
    if (auto overrides = ReadFile(dataDir / kFileName)) {
      for (auto& [key, value] : *overrides) (*settings)[key] = std::move(value);
    }
  }
  return *settings;
}

const std::map<std::string, std::string>& AdSettings() {
  if (!Current()) Current() = ReadAdSettings({}, {});
  return *Current();
}

void ConfigureAds(const AdsSetup& setup) {
  Current() = ReadAdSettings(setup.assetDir, setup.dataDir);
  SimulatedAds& ads = SimulatedAds::Get();
  ads.Reset();
  ads.SetCardsShown(setup.cards);
}

void NotifyApplicationPause(bool paused) {
  SimulatedAds::Get().NotifyApplicationPause(paused);
}

}  // namespace curbside::detail

namespace curbside {

std::string AdBuildSettings::Get(const std::string& key) {
  const auto& settings = detail::AdSettings();
  auto found = settings.find(key);
  return found == settings.end() ? std::string() : found->second;
}

}  // namespace curbside
