// The running game's preference store, behind PreferenceStore: opened on the
// data directory at start-up, closed (saving what waited) at exit.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace curbside::detail {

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

}  // namespace curbside::detail
