// Start-up of the advertising platform: the build settings that hold the
// networks' ids and keys, and how advertisements appear.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace curbside::detail {

struct AdsSetup {
  // Holds ads.json, the build's settings. Empty: the source tree's assets.
  std::filesystem::path assetDir;
  // An ads.json here overrides single keys of the build's file.
  std::filesystem::path dataDir;
  // A window: advertisements are full-screen cards the player closes.
  bool cards = false;
};

// Reads the settings and resets the simulated networks. Call once at start,
// before any scene loads; a problem with a file is logged, never thrown.
void ConfigureAds(const AdsSetup& setup);

// The application went to the background (true) or came back (false); the
// window calls this on minimise and restore, and listeners of
// OnApplicationPause (platform/ads.h) hear it.
void NotifyApplicationPause(bool paused);

// The settings in force, and their loading, for tests.
const std::map<std::string, std::string>& AdSettings();
std::map<std::string, std::string> ReadAdSettings(const std::filesystem::path& assetDir,
                                                  const std::filesystem::path& dataDir);

}  // namespace curbside::detail
