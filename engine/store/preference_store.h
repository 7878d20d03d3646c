// The preference store behind PreferenceStore: one SQLite file in the data
// directory, every value mirrored in memory so reads never touch the disk and
// every write committed at once. A broken file is moved aside, never fatal.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>

namespace curbside::detail {

// Why a store file could not be used.
struct StoreOpenFailure {
  std::string reason;
  bool fileIsBroken = false;  // moving the file aside and starting afresh would help
};

class PreferenceDatabase {
 public:
  // A key holds one value: the last write decides whether it is an integer
  // or a string, and a read of the other type sees its fallback.
  using Value = std::variant<std::int32_t, std::string>;

  // Opens or creates the store file. A file that is not a valid store is
  // moved aside and a fresh one made; when no file can be used at all the
  // store keeps its values in memory for this run only.
  static std::unique_ptr<PreferenceDatabase> Open(const std::filesystem::path& file);
  static std::unique_ptr<PreferenceDatabase> MemoryOnly();

  const Value* Find(const std::string& key) const;
  void Set(const std::string& key, Value value);
  bool persistent() const { return db_ != nullptr; }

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
  static OpenResult TryOpen(const std::filesystem::path& file);
  std::optional<StoreOpenFailure> Prepare();
  std::optional<StoreOpenFailure> LoadValues();
  void LoadRow(sqlite3_stmt* row);
  // Commits one value; false (and logged) when the file refused it.
  bool Save(const std::string& key, const Value& value);
  // Retries the values a failed write left in memory only.
  void SaveUnsaved();

  // Declared first so the statements are finalized before it closes.
  Connection db_;
  Statement setInt_;
  Statement setString_;
  bool writesFailing_ = false;
  std::unordered_map<std::string, Value> values_;
  std::unordered_set<std::string> unsaved_;
};

}  // namespace curbside::detail
