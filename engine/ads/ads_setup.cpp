// Loading of the advertising build settings and start-up of the simulated
// networks and their cards.
#include "engine/ads/ads_setup.h"

#include <optional>

#include "engine/ads/simulated_networks.h"
#include "engine/core/asset_directory.h"
#include "engine/json/json_document.h"
#include "engine/store/settings_file.h"
#include "platform/ads.h"
#include "platform/engine/application.h"

namespace curbside::detail {
namespace {

constexpr const char* kFileName = "ads.json";

// nullopt when there is no file; a broken file holds no settings.
std::optional<std::map<std::string, std::string>> ReadFile(const std::filesystem::path& path) {
  // A missing file passes through as nullopt, so ReadAdSettings can treat it differently from a
  // file without usable entries.
  const std::optional<nlohmann::json> document = ReadSettingsFile(path, "Advertising settings");
  if (!document) return std::nullopt;
  std::map<std::string, std::string> settings;
  for (const auto& [key, value] : document->items()) {
    // One bad entry costs only itself: {"a": "x", "b": 5} logs b and still yields a.
    if (!value.is_string()) {
      Debug::LogError("Advertising settings " + PathForLog(path) + ": " + QuoteForMessage(key) +
                      " must be a string, not " + Excerpt(value) + "; ignored");
      continue;
    }
    settings[key] = value.get<std::string>();
  }
  return settings;
}

std::filesystem::path DefaultAssetDir() {
  return DefaultAssetDirectory();
}

// An empty optional means not loaded yet, which differs from a loaded map without entries.
std::optional<std::map<std::string, std::string>>& Current() {
  static std::optional<std::map<std::string, std::string>> settings;
  return settings;
}

}  // namespace

// Overrides replace key by key: a build file {a: 1, b: 2} with an override {b: 3} gives {a: 1, b:
// 3}. Only a missing build file is logged, because the override file is optional.
std::map<std::string, std::string> ReadAdSettings(const std::filesystem::path& assetDir,
                                                  const std::filesystem::path& dataDir) {
  const std::filesystem::path shipped =
      (assetDir.empty() ? DefaultAssetDir() : assetDir) / kFileName;
  auto settings = ReadFile(shipped);
  if (!settings) {
    Debug::LogError("Advertising settings " + PathForLog(shipped) + " are missing");
    // The merge and the return below dereference settings, so it must hold a map even without a
    // file.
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
  // A read before ConfigureAds loads the default assets' file without overrides; ConfigureAds
  // later replaces the whole map, so do not keep references to its entries.
  if (!Current()) Current() = ReadAdSettings({}, {});
  return *Current();
}

void ConfigureAds(const AdsSetup& setup) {
  Current() = ReadAdSettings(setup.assetDir, setup.dataDir);
  SimulatedAds& ads = SimulatedAds::Get();
  // Reset also turns the cards off, so SetCardsShown has to follow it.
  ads.Reset();
  ads.SetCardsShown(setup.cards);
}

void NotifyApplicationPause(bool paused) {
  SimulatedAds::Get().NotifyApplicationPause(paused);
}

}  // namespace curbside::detail

namespace curbside {

// An unknown key gives an empty string, the same as a key set to one.
std::string AdBuildSettings::Get(const std::string& key) {
  const auto& settings = detail::AdSettings();
  auto found = settings.find(key);
  return found == settings.end() ? std::string() : found->second;
}

}  // namespace curbside
