// The preference store behind PreferenceStore: one SQLite file in the data
// directory, every value mirrored in memory so reads never touch the disk and
// every write committed at once. A file SQLite calls corrupt or not a
// database, or one of a foreign schema, is moved aside untouched; any other
// trouble leaves the file alone and keeps new values in memory (reading the
// file's values when SQLite can). A write refused by a lock is retried, and
// a value that cannot be saved is named, never dropped without a word.
#pragma once

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/store/store_service.h"

namespace curbside::detail {

// Why a store file could not be used.
struct StoreOpenFailure {
  std::string reason;
  // SQLite reports the file corrupt or not a database, or its schema is not
  // the store's: moving it aside and starting afresh is the only way on.
  bool fileIsBroken = false;
};

class PreferenceDatabase {
 public:
  // A key holds one value: the last write decides whether it is an integer
  // or a string, and a read of the other type sees its fallback.
  using Value = std::variant<std::int32_t, std::string>;

  // Opens or creates the store file. A broken file (see StoreOpenFailure) is
  // moved aside as it was and a fresh one made; when no file can be used the
  // store keeps its values in memory for this run only and says so.
  static std::unique_ptr<PreferenceDatabase> Open(
      const std::filesystem::path& file,
      std::chrono::milliseconds busyTimeout = kPreferenceBusyTimeout);
  static std::unique_ptr<PreferenceDatabase> MemoryOnly();

  const Value* Find(const std::string& key) const;
  void Set(const std::string& key, Value value);
  // Writes reach the file (or wait for it, when a lock refused them).
  bool writable() const { return db_ != nullptr && !readOnly_; }

  // Tries again, without waiting for a lock, to save what refused writes
  // left in memory only. Cheap when nothing waits; called once a frame.
  void RetryUnsaved();
  // Saves what is waiting, allowing each value the full busy timeout, and
  // logs one line naming the keys that still could not be saved.
  void SaveBeforeClosing();
  // Keys whose values exist in memory only (every written key when the
  // store is not writable), sorted.
  std::vector<std::string> UnsavedKeys() const;

 private:
  struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
  };
  struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
  };
  using Connection = std::unique_ptr<sqlite3, Closer>;
  using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;
  using OpenResult = std::variant<std::unique_ptr<PreferenceDatabase>, StoreOpenFailure>;

  PreferenceDatabase() = default;
  static OpenResult TryOpen(const std::filesystem::path& file,
                            std::chrono::milliseconds busyTimeout);
  std::optional<StoreOpenFailure> CheckAndLoad(bool& isEmpty);
  std::optional<StoreOpenFailure> Prepare();
  std::optional<StoreOpenFailure> LoadValues();
  void LoadRow(sqlite3_stmt* row);
  // Whether a write waits for a lock: only the first write of a streak of
  // failures does, so a long-held lock cannot stall every frame.
  void WaitForLocks(bool wait);
  // Commits one value; false (and logged once per streak) when refused.
  bool Save(const std::string& key, const Value& value);
  void SaveUnsaved();

  // Declared first so the statements are finalized before it closes.
  Connection db_;
  Statement setInt_;
  Statement setString_;
  std::chrono::milliseconds busyTimeout_ = kPreferenceBusyTimeout;
  bool readOnly_ = false;  // values read from the file, new ones kept in memory
  bool writesFailing_ = false;
  std::string lastError_;
  std::unordered_map<std::string, Value> values_;
  std::set<std::string> unsaved_;
};

}  // namespace curbside::detail
