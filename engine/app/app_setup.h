// Start-up of the application-wide services: data directory, log, platform
// identity, reachability, preference store and remote settings.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/application.h"

namespace curbside::detail {

// $XDG_DATA_HOME/curbside, or ~/.local/share/curbside.
std::filesystem::path DefaultDataDirectory();

// Log lines go to stderr and, once opened, to DIR/curbside.log. Only a
// regular file is opened, never through a symbolic link and never waiting
// (a FIFO); anything else is one line and the log goes to stderr only.
void OpenLogFile(const std::filesystem::path& dataDir);
void CloseLogFile();

// The last lines logged stay in memory, for scenario scripts and tests; a
// long run keeps no more than these.
inline constexpr std::size_t kKeptLogLines = 10000;
// Lines are counted from 0 as they are logged; the mark is the count so far.
std::size_t LogMark();
struct LogExcerpt {
  std::vector<std::string> lines;  // logged since the mark and still kept, oldest first
  std::size_t dropped = 0;         // logged since the mark but no longer kept
  std::size_t end = 0;             // the mark after the last of them
};
LogExcerpt LoggedSince(std::size_t mark);

struct ApplicationConfig {
  std::optional<RuntimePlatform> simulatedPlatform;  // --platform android|ios
  std::optional<bool> forcedReachability;            // --online / --offline
  std::string identifier = "com.curbside.taxi";
  // The store's page of the maker's other games.
  std::string moreGamesAddress = "https://play.google.com/store/apps/developer?id=Curbside+Games";
  bool openUrlsForReal = true;  // false in headless runs: log instead of launching a browser
};
void ConfigureApplication(const ApplicationConfig& config);
void ClearQuitRequest();

// How long a write to the preference store waits for another connection's
// lock (another copy of the game, the sqlite3 shell) before it gives up.
inline constexpr std::chrono::milliseconds kPreferenceBusyTimeout{2000};

// Opens or creates the store file in dataDir. A file that is not a valid
// store is moved aside (the log line names both paths) and a fresh one made;
// a file that cannot be opened stays as it is, and values are kept in memory
// for the run (a log line and a toast say so). busyTimeout: how long a write
// waits for another connection's lock.
void OpenPreferenceStore(const std::filesystem::path& dataDir,
                         std::chrono::milliseconds busyTimeout = kPreferenceBusyTimeout);
// Saves what refused writes left waiting, then closes; what still cannot be
// saved is logged by key and stays listed by UnsavedPreferenceKeys.
void ClosePreferenceStore();
// Gives values that a refused write left in memory another chance; once a
// frame, without waiting for a lock.
void RetryUnsavedPreferences();
// Keys whose values are in memory only: while the store is open, those
// waiting to be saved; once it is closed, those lost at closing.
std::vector<std::string> UnsavedPreferenceKeys();
std::filesystem::path PreferenceStorePath(const std::filesystem::path& dataDir);

// Remote settings from DIR/remote-settings.json ({"AdsStatus": false}) and
// from --remote KEY=true|false, which wins over the file.
void LoadRemoteSettings(const std::filesystem::path& dataDir);
void ForceRemoteSetting(const std::string& key, bool value);
void ClearRemoteSettings();

}  // namespace curbside::detail
