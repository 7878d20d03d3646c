// The SQLite preference store and the static PreferenceStore functions that
// forward to the store opened by OpenPreferenceStore.
#include "engine/store/preference_store.h"

#include <ctime>
#include <functional>
#include <limits>
#include <set>
#include <system_error>
#include <tuple>

#include "engine/json/json_document.h"
#include "engine/store/settings_file.h"
#include "engine/store/store_service.h"
#include "engine/store/store_sync.h"
#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "platform/toast.h"

namespace curbside::detail {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCannotSaveToast = "Progress cannot be saved until the game restarts";

constexpr const char* kCreateTable =
    "CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, "
    "int_value INTEGER, text_value TEXT)";
constexpr const char* kUpsertInt =
    "INSERT INTO preferences(key, kind, int_value, text_value) VALUES(?1, 'int', ?2, NULL) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value, "
    "text_value = NULL";
constexpr const char* kUpsertString =
    "INSERT INTO preferences(key, kind, int_value, text_value) VALUES(?1, 'string', NULL, ?2) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, int_value = NULL, "
    "text_value = excluded.text_value";

// Only these say the bytes themselves are bad. Every other error (a lock, a
// missing permission, a directory where a log file belongs, a full disk) is
// about the surroundings: the file may hold good progress and stays put.
bool SaysTheFileIsBroken(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

StoreOpenFailure Failure(sqlite3* db, int code) {
  std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  return {EscapeControl(message), SaysTheFileIsBroken(code)};
}

StoreOpenFailure ForeignSchema(const std::string& reason) {
  return {reason, true};
}

std::string ColumnText(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)))
              : std::string();
}

// Runs one statement to its end, handing every result row to onRow.
std::optional<StoreOpenFailure> Run(sqlite3* db, const char* sql,
                                    const std::function<void(sqlite3_stmt*)>& onRow = {}) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  while (code == SQLITE_OK || code == SQLITE_ROW) {
    code = sqlite3_step(statement);
    if (code == SQLITE_ROW && onRow) onRow(statement);
  }
  std::optional<StoreOpenFailure> failure;
  if (code != SQLITE_DONE) failure = Failure(db, code);
  sqlite3_finalize(statement);
  return failure;
}

std::optional<StoreOpenFailure> CheckIntegrity(sqlite3* db) {
  std::string verdict;
  if (auto failure = Run(db, "PRAGMA integrity_check(1)",
                         [&](sqlite3_stmt* row) { verdict = ColumnText(row, 0); })) {
    return failure;
  }
  if (verdict == "ok") return std::nullopt;
  return StoreOpenFailure{"integrity check: " + EscapeControl(verdict), true};
}

std::optional<StoreOpenFailure> UseWriteAheadLog(sqlite3* db, const fs::path& file) {
  std::string mode;
  if (auto failure = Run(db, "PRAGMA journal_mode=WAL",
                         [&](sqlite3_stmt* row) { mode = ColumnText(row, 0); })) {
    return failure;
  }
  if (mode != "wal") {
    Debug::Log("Preference store " + PathForLog(file) + " runs without a write-ahead log (" +
               EscapeControl(mode) + ")");
  }
  // In write-ahead-log mode NORMAL keeps every commit through a crash of the
  // game; only a power cut may lose the last few.
  return Run(db, "PRAGMA synchronous=NORMAL");
}

struct Column {
  std::string name;
  bool primaryKey = false;
  bool operator==(const Column&) const = default;
  // Spelled out: emscripten's std::string has no three-way comparison.
  bool operator<(const Column& other) const {
    return std::tie(name, primaryKey) < std::tie(other.name, other.primaryKey);
  }
};

// The columns the upserts rely on: the four by name, "key" alone the primary
// key, so that ON CONFLICT(key) has its constraint.
const std::set<Column> kColumns = {
    {"key", true}, {"kind", false}, {"int_value", false}, {"text_value", false}};

// A store holds the preferences table; an empty database may become one.
// Reads only: nothing may change before the file proves to be a store.
std::optional<StoreOpenFailure> CheckSchema(sqlite3* db, bool& isEmpty) {
  std::set<Column> columns;
  if (auto failure =
          Run(db, "SELECT name, pk FROM pragma_table_info('preferences')", [&](sqlite3_stmt* row) {
            columns.insert({ColumnText(row, 0), sqlite3_column_int(row, 1) != 0});
          })) {
    return failure;
  }
  if (!columns.empty()) {
    if (columns == kColumns) return std::nullopt;
    return ForeignSchema("its preferences table has other columns or another primary key");
  }
  int tables = 0;
  if (auto failure = Run(db, "SELECT count(*) FROM sqlite_master",
                         [&](sqlite3_stmt* row) { tables = sqlite3_column_int(row, 0); })) {
    return failure;
  }
  if (tables > 0) return ForeignSchema("it holds other tables but no preferences");
  isEmpty = true;
  return std::nullopt;
}

// A connection SQLite lets read but never write: a read-only file, or a
// write-ahead log whose index cannot be created. A lock held elsewhere is
// no refusal; the probe takes the write lock without waiting and changes
// nothing.
std::optional<std::string> WritesRefused(sqlite3* db) {
  if (sqlite3_db_readonly(db, "main") == 1) return "the file is read-only";
  const int code = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (code == SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  if ((code & 0xff) != SQLITE_READONLY) return std::nullopt;
  return EscapeControl(sqlite3_errmsg(db));
}

std::int32_t ClampToInt32(const std::string& key, sqlite3_int64 stored) {
  constexpr sqlite3_int64 kMin = std::numeric_limits<std::int32_t>::min();
  constexpr sqlite3_int64 kMax = std::numeric_limits<std::int32_t>::max();
  if (stored >= kMin && stored <= kMax) return static_cast<std::int32_t>(stored);
  const sqlite3_int64 clamped = stored < kMin ? kMin : kMax;
  Debug::Log("Preference " + QuoteForMessage(key) + " holds " + std::to_string(stored) +
             ", outside the 32-bit range; it reads as " + std::to_string(clamped));
  return static_cast<std::int32_t>(clamped);
}

bool Exists(const fs::path& path) {
  std::error_code error;
  const fs::file_type type = fs::symlink_status(path, error).type();
  return type != fs::file_type::not_found && type != fs::file_type::none;
}

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
  return fs::path(path.native() + suffix);
}

// The SQLite files that belong to a store file and must travel with it.
const std::vector<std::string> kSiblingSuffixes = {"-wal", "-shm", "-journal"};

std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool NameIsFree(const fs::path& candidate) {
  if (Exists(candidate)) return false;
  for (const std::string& suffix : kSiblingSuffixes) {
    if (Exists(WithSuffix(candidate, suffix))) return false;
  }
  return true;
}

// A name no earlier broken store has taken, so none is ever overwritten.
fs::path FreeAsideName(const fs::path& file) {
  const std::string base = file.native() + ".corrupt-" + TimeStamp();
  fs::path candidate = base;
  for (int n = 2; !NameIsFree(candidate); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

// Moves the file and its log files aside; a stale log left beside a fresh
// store would be replayed into it.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& error) {
  const fs::path aside = FreeAsideName(file);
  std::error_code code;
  fs::rename(file, aside, code);
  if (code) {
    error = code.message();
    return std::nullopt;
  }
  for (const std::string& suffix : kSiblingSuffixes) {
    const fs::path sibling = WithSuffix(file, suffix);
    if (!Exists(sibling)) continue;
    fs::rename(sibling, WithSuffix(aside, suffix), code);
    if (code) fs::remove(sibling, code);
    if (code) {
      Debug::LogError("Could not move " + PathForLog(sibling) + " aside: " + code.message());
    }
  }
  return aside;
}

}  // namespace

std::unique_ptr<PreferenceDatabase> PreferenceDatabase::MemoryOnly() {
  return std::unique_ptr<PreferenceDatabase>(new PreferenceDatabase);
}

std::unique_ptr<PreferenceDatabase> PreferenceDatabase::Open(
    const fs::path& file, std::chrono::milliseconds busyTimeout) {
  std::error_code ignored;
  fs::create_directories(file.parent_path(), ignored);
  const bool existed = Exists(file);
  OpenResult result = TryOpen(file, busyTimeout);
  if (auto* store = std::get_if<std::unique_ptr<PreferenceDatabase>>(&result)) {
    if ((*store)->readOnly_) {
      Debug::LogError("Preference store " + PathForLog(file) + " takes no writes (" +
                      (*store)->lastError_ +
                      "); progress reads from it, new values are kept in memory for this run only");
      Toast::Show(kCannotSaveToast);
    }
    return std::move(*store);
  }
  StoreOpenFailure failure = std::get<StoreOpenFailure>(result);
  if (existed && failure.fileIsBroken) {
    std::string moveError;
    if (auto aside = MoveAside(file, moveError)) {
      Debug::Log("Preference store " + PathForLog(file) + " is not a valid store (" +
                 failure.reason + "); moved it to " + PathForLog(*aside) +
                 " and started a fresh one");
      result = TryOpen(file, busyTimeout);
      if (auto* store = std::get_if<std::unique_ptr<PreferenceDatabase>>(&result)) {
        return std::move(*store);
      }
      failure = std::get<StoreOpenFailure>(result);
    } else {
      failure.reason += "; could not move it aside: " + moveError;
    }
  }
  Debug::LogError("Preference store " + PathForLog(file) + " cannot be used (" + failure.reason +
                  "); " + (existed ? "the file is left as it is and " : "") +
                  "progress is kept in memory for this run only");
  Toast::Show(kCannotSaveToast);
  return MemoryOnly();
}

PreferenceDatabase::OpenResult PreferenceDatabase::TryOpen(const fs::path& file,
                                                           std::chrono::milliseconds busyTimeout) {
  std::unique_ptr<PreferenceDatabase> store(new PreferenceDatabase);
  store->busyTimeout_ = busyTimeout;
  sqlite3* db = nullptr;
  const int code =
      sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  store->db_.reset(db);
  if (code != SQLITE_OK) return Failure(db, code);
  sqlite3_extended_result_codes(db, 1);
  store->WaitForLocks(true);
  // Until the file proves to be a store, closing must not checkpoint or
  // delete its log files: they go aside with it as they are.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  bool isEmpty = false;
  if (auto failure = store->CheckAndLoad(isEmpty)) return *failure;
  store->WaitForLocks(false);
  if (auto refusal = WritesRefused(db)) {
    if (isEmpty) return StoreOpenFailure{*refusal, false};
    store->readOnly_ = true;
    store->lastError_ = *refusal;
    return store;
  }
  store->WaitForLocks(true);
  // Proven a store (or empty): only now may anything be written to it.
  if (auto failure = UseWriteAheadLog(db, file)) return *failure;
  if (isEmpty) {
    if (auto failure = Run(db, kCreateTable)) return *failure;
    if (auto failure = store->Prepare()) return *failure;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return store;
}

// Everything here only reads, so a file that fails goes aside byte for byte.
std::optional<StoreOpenFailure> PreferenceDatabase::CheckAndLoad(bool& isEmpty) {
  sqlite3* db = db_.get();
  if (auto failure = CheckIntegrity(db)) return failure;
  if (auto failure = CheckSchema(db, isEmpty)) return failure;
  if (isEmpty) return std::nullopt;
  if (auto failure = Prepare()) {
    // The schema passed its check yet refuses the game's upserts.
    if ((sqlite3_errcode(db) & 0xff) == SQLITE_ERROR) failure->fileIsBroken = true;
    return failure;
  }
  return LoadValues();
}

std::optional<StoreOpenFailure> PreferenceDatabase::Prepare() {
  for (auto [sql, statement] :
       {std::pair{kUpsertInt, &setInt_}, std::pair{kUpsertString, &setString_}}) {
    sqlite3_stmt* prepared = nullptr;
    const int code =
        sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
    statement->reset(prepared);
    if (code != SQLITE_OK) return Failure(db_.get(), code);
  }
  return std::nullopt;
}

std::optional<StoreOpenFailure> PreferenceDatabase::LoadValues() {
  return Run(db_.get(), "SELECT key, kind, int_value, text_value FROM preferences",
             [this](sqlite3_stmt* row) { LoadRow(row); });
}

// Rows written by the game always read back; a row edited by hand that holds
// no value of its kind reads as unset rather than as a guess.
void PreferenceDatabase::LoadRow(sqlite3_stmt* row) {
  const std::string key = ColumnText(row, 0);
  const std::string kind = ColumnText(row, 1);
  if (kind == "int" && sqlite3_column_type(row, 2) == SQLITE_INTEGER) {
    values_[key] = ClampToInt32(key, sqlite3_column_int64(row, 2));
  } else if (kind == "string" && sqlite3_column_type(row, 3) == SQLITE_TEXT) {
    values_[key] = ColumnText(row, 3);
  } else {
    Debug::Log("Preference " + QuoteForMessage(key) + " holds no readable value of kind " +
               QuoteForMessage(kind) + "; it reads as unset");
  }
}

const PreferenceDatabase::Value* PreferenceDatabase::Find(const std::string& key) const {
  const auto found = values_.find(key);
  return found == values_.end() ? nullptr : &found->second;
}

void PreferenceDatabase::SetMany(const PreferenceStore::Change& change) {
  for (const auto& [key, value] : change) {
    values_[key] = value;
    unsaved_.insert(key);
  }
  if (!writable()) return;
  WaitForLocks(!writesFailing_);
  SaveUnsaved();
}

void PreferenceDatabase::RetryUnsaved() {
  if (!writable() || unsaved_.empty()) return;
  WaitForLocks(false);
  SaveUnsaved();
}

void PreferenceDatabase::SaveBeforeClosing() {
  if (writable() && !unsaved_.empty()) {
    WaitForLocks(true);
    SaveUnsaved();
  }
  if (unsaved_.empty()) return;
  const std::string why = db_ ? lastError_ : "the store has no file";
  Debug::LogError("Could not save preferences " + UnsavedKeyList() + " (" + why +
                  "); their values are lost at exit");
}

std::vector<std::string> PreferenceDatabase::UnsavedKeys() const {
  return {unsaved_.begin(), unsaved_.end()};
}

void PreferenceDatabase::WaitForLocks(bool wait) {
  sqlite3_busy_timeout(db_.get(), wait ? static_cast<int>(busyTimeout_.count()) : 0);
}

// Everything that waits goes in one transaction: the keys of one change
// land together, and so does a refused change with the one that follows it.
void PreferenceDatabase::SaveUnsaved() {
  if (unsaved_.empty()) return;
  if (CommitUnsaved()) {
    if (writesFailing_) Debug::Log("Preference store saves again");
    writesFailing_ = false;
    unsaved_.clear();
    return;
  }
  // Log the first failure of a streak only: a full disk stays full.
  if (!writesFailing_) {
    const bool one = unsaved_.size() == 1;
    Debug::LogError(std::string("Could not save ") + (one ? "preference " : "preferences ") +
                    UnsavedKeyList() + " (" + lastError_ + "); " + (one ? "it is" : "they are") +
                    " kept in memory and saved as soon as the store takes writes again");
  }
  writesFailing_ = true;
}

bool PreferenceDatabase::CommitUnsaved() {
  bool saved = Execute("BEGIN IMMEDIATE");
  for (auto key = unsaved_.begin(); saved && key != unsaved_.end(); ++key) {
    saved = Upsert(*key, values_[*key]);
  }
  saved = saved && Execute("COMMIT");
  if (saved) PersistCommittedWrites();
  // SQLite rolls some failures back by itself; whatever is still open goes.
  if (!saved && !sqlite3_get_autocommit(db_.get())) {
    sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return saved;
}

bool PreferenceDatabase::Execute(const char* sql) {
  if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  lastError_ = EscapeControl(sqlite3_errmsg(db_.get()));
  return false;
}

bool PreferenceDatabase::Upsert(const std::string& key, const Value& value) {
  const auto* number = std::get_if<std::int32_t>(&value);
  sqlite3_stmt* statement = number ? setInt_.get() : setString_.get();
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (number) {
    sqlite3_bind_int(statement, 2, *number);
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  const bool done = sqlite3_step(statement) == SQLITE_DONE;
  if (!done) lastError_ = EscapeControl(sqlite3_errmsg(db_.get()));
  sqlite3_reset(statement);
  return done;
}

std::string PreferenceDatabase::UnsavedKeyList() const {
  std::string keys;
  for (const std::string& key : unsaved_) keys += (keys.empty() ? "" : ", ") + QuoteForMessage(key);
  return keys;
}

namespace {

struct CurrentStore {
  std::unique_ptr<PreferenceDatabase> database = PreferenceDatabase::MemoryOnly();
  bool opened = false;
  bool warnedNotOpen = false;
  std::vector<std::string> lostAtClose;
};

CurrentStore& Current() {
  static CurrentStore current;
  return current;
}

PreferenceDatabase& Writable() {
  CurrentStore& current = Current();
  if (!current.opened && !current.warnedNotOpen) {
    Debug::LogError("Preference store is not open; values are kept in memory only");
    current.warnedNotOpen = true;
  }
  return *current.database;
}

template <typename T>
const T* Read(const std::string& key) {
  const PreferenceDatabase::Value* value = Current().database->Find(key);
  return value ? std::get_if<T>(value) : nullptr;
}

}  // namespace

std::filesystem::path PreferenceStorePath(const std::filesystem::path& dataDir) {
  return dataDir / "preferences.sqlite3";
}

void OpenPreferenceStore(const std::filesystem::path& dataDir,
                         std::chrono::milliseconds busyTimeout) {
  CurrentStore& current = Current();
  if (current.opened) ClosePreferenceStore();
  current.database = PreferenceDatabase::Open(PreferenceStorePath(dataDir), busyTimeout);
  current.opened = true;
  current.warnedNotOpen = false;
  current.lostAtClose.clear();
}

void RetryUnsavedPreferences() {
  Current().database->RetryUnsaved();
}

// Closing twice (the engine's teardown, then the app on its way out) keeps
// what the first close could not save, so the exit status still tells.
void ClosePreferenceStore() {
  CurrentStore& current = Current();
  if (current.opened) {
    current.database->SaveBeforeClosing();
    current.lostAtClose = current.database->UnsavedKeys();
  }
  current.database = PreferenceDatabase::MemoryOnly();
  current.opened = false;
  current.warnedNotOpen = false;
}

std::vector<std::string> UnsavedPreferenceKeys() {
  const CurrentStore& current = Current();
  return current.opened ? current.database->UnsavedKeys() : current.lostAtClose;
}

}  // namespace curbside::detail

namespace curbside {

std::int32_t PreferenceStore::GetInt(const std::string& key, std::int32_t fallback) {
  const auto* value = detail::Read<std::int32_t>(key);
  return value ? *value : fallback;
}

void PreferenceStore::SetInt(const std::string& key, std::int32_t value) {
  detail::Writable().SetMany({{key, value}});
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) {
  const auto* value = detail::Read<std::string>(key);
  return value ? *value : fallback;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  detail::Writable().SetMany({{key, value}});
}

void PreferenceStore::SetMany(const Change& change) {
  detail::Writable().SetMany(change);
}

}  // namespace curbside
