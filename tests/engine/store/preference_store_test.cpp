// The preference store: unset reads, round trips through a restart, one value
// per key, changes of several keys, hand-edited and broken files, files that
// cannot be opened, writes refused by a lock, and commits that survive a
// killed process whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/store_service.h"
#include "engine/ui/toast.h"
#include "platform/engine/preferences.h"
#include "support/test_world.h"

namespace curbside {
namespace {

namespace fs = std::filesystem;
using detail::ClosePreferenceStore;
using detail::OpenPreferenceStore;
using detail::UnsavedPreferenceKeys;
using namespace std::chrono_literals;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

fs::path MakeTempDir() {
  std::string pattern = (fs::temp_directory_path() / "curbside-prefs-XXXXXX").string();
  const char* made = mkdtemp(pattern.data());
  EXPECT_NE(made, nullptr);
  return pattern;
}

void WriteFile(const fs::path& file, const std::string& content) {
  std::ofstream(file, std::ios::binary) << content;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs SQL on a file through a connection of its own, as a person with the
// sqlite3 shell would.
void Sql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(code, SQLITE_OK) << (error ? error : "") << " in " << sql;
  sqlite3_free(error);
  sqlite3_close(db);
}

// What another process would read from the file right now, without the
// game's connection: the stored integer, or nullopt when the key has no row.
std::optional<std::int64_t> StoredInt(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<std::int64_t> value;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT int_value FROM preferences WHERE key = ?1", -1, &query, nullptr);
    sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(query) == SQLITE_ROW) value = sqlite3_column_int64(query, 0);
    sqlite3_finalize(query);
  }
  sqlite3_close(db);
  return value;
}

// A second connection to the store holding its write lock, as another copy
// of the game or the sqlite3 shell in the middle of a transaction would.
class WriteLock {
 public:
  explicit WriteLock(const fs::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~WriteLock() { Release(); }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;
  void Release() {
    if (!db_) return;
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};

std::vector<std::string> LinesSince(std::size_t mark) {
  return detail::LoggedSince(mark).lines;
}

bool SomeLineHasAll(const std::vector<std::string>& lines, const std::vector<std::string>& parts) {
  for (const std::string& line : lines) {
    bool all = true;
    for (const std::string& part : parts) all = all && line.find(part) != std::string::npos;
    if (all) return true;
  }
  return false;
}

std::vector<fs::path> AsideFiles(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    const bool sibling = name.ends_with("-wal") || name.ends_with("-shm");
    if (name.starts_with("preferences.sqlite3.corrupt-") && !sibling) found.push_back(entry.path());
  }
  return found;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  // The engine around the store shows its toasts and runs its retries; the
  // store itself is reopened on a directory of the test's own.
  void SetUp() override {
    world_.emplace();
    dir_ = MakeTempDir();
    OpenPreferenceStore(dir_);
  }
  void TearDown() override {
    ClosePreferenceStore();
    world_.reset();
    fs::remove_all(dir_);
  }
  void Restart(std::chrono::milliseconds busyTimeout = detail::kPreferenceBusyTimeout) {
    ClosePreferenceStore();
    OpenPreferenceStore(dir_, busyTimeout);
  }
  fs::path file() const { return detail::PreferenceStorePath(dir_); }

  std::optional<testing::TestWorld> world_;
  fs::path dir_;
};

TEST_F(PreferenceStoreTest, UnsetKeysReadTheirFallback) {
  EXPECT_EQ(PreferenceStore::GetInt("TotalEarning"), 0);
  EXPECT_EQ(PreferenceStore::GetInt("TotalEarning", 7), 7);
  EXPECT_EQ(PreferenceStore::GetString("GameOver"), "");
  EXPECT_EQ(PreferenceStore::GetString("GameOver", "none"), "none");
  EXPECT_EQ(file().filename(), "preferences.sqlite3");
  EXPECT_TRUE(fs::exists(file()));
}

TEST_F(PreferenceStoreTest, ValuesReadBackBeforeAndAfterARestart) {
  const std::vector<std::pair<std::string, std::int32_t>> ints = {
      {"Zero", 0},   {"One", 1},
      {"Minus", -1}, {"Max", kMax},
      {"Min", kMin}, {"Level", 3},
      {"level", 4},  {"LEVEL", 5},
      {"", 6},       {"key with \"quotes\" and 'ticks'", 8},
      {"ключ 🚕", 9}};
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"Empty", ""},
      {"GameOver", "LevelComplete"},
      {"Quotes", "say \"hi\" and 'bye'; DROP TABLE preferences; --"},
      {"Unicode", "ünïcödé 漢字 🚕"},
      {"Lines", "first\nsecond\r\n"},
      {"Nul", std::string("before\0after", 12)},
      {"Long", std::string(100000, 'x')}};
  for (const auto& [key, value] : ints) PreferenceStore::SetInt(key, value);
  for (const auto& [key, value] : strings) PreferenceStore::SetString(key, value);
  PreferenceStore::SetInt("Overwritten", 1);
  PreferenceStore::SetInt("Overwritten", 2);

  for (const bool restarted : {false, true}) {
    if (restarted) Restart();
    SCOPED_TRACE(restarted ? "after restart" : "before restart");
    for (const auto& [key, value] : ints) EXPECT_EQ(PreferenceStore::GetInt(key, 42), value) << key;
    for (const auto& [key, value] : strings) {
      EXPECT_EQ(PreferenceStore::GetString(key, "unset"), value) << key;
    }
    EXPECT_EQ(PreferenceStore::GetInt("Overwritten"), 2);
    EXPECT_EQ(PreferenceStore::GetInt("Never"), 0);
  }
}

// Like the engines whose store this mirrors, a key holds one value: writing
// a string replaces an integer and the integer read falls back.
TEST_F(PreferenceStoreTest, TheLastWriteDecidesTheTypeOfAKey) {
  PreferenceStore::SetInt("Shared", 5);
  PreferenceStore::SetString("Shared", "text");
  PreferenceStore::SetString("Flipped", "text");
  PreferenceStore::SetInt("Flipped", 3);
  for (const bool restarted : {false, true}) {
    if (restarted) Restart();
    EXPECT_EQ(PreferenceStore::GetInt("Shared", 9), 9);
    EXPECT_EQ(PreferenceStore::GetString("Shared"), "text");
    EXPECT_EQ(PreferenceStore::GetInt("Flipped"), 3);
    EXPECT_EQ(PreferenceStore::GetString("Flipped", "fallback"), "fallback");
  }
}

TEST_F(PreferenceStoreTest, AChangeOfSeveralKeysReadsBackBeforeAndAfterARestart) {
  PreferenceStore::SetInt("TotalEarning", 1500);
  PreferenceStore::SetMany(
      {{"TotalEarning", 500}, {"Vehicle2", 1}, {"GameOver", "LevelComplete"}, {"Vehicle2", 2}});
  PreferenceStore::SetMany({});
  for (const bool restarted : {false, true}) {
    if (restarted) Restart();
    SCOPED_TRACE(restarted ? "after restart" : "before restart");
    EXPECT_EQ(PreferenceStore::GetInt("TotalEarning"), 500);
    EXPECT_EQ(PreferenceStore::GetInt("Vehicle2"), 2) << "the last value of a key named twice";
    EXPECT_EQ(PreferenceStore::GetString("GameOver"), "LevelComplete");
  }
  EXPECT_TRUE(UnsavedPreferenceKeys().empty());
}

// Someone may edit the file with the sqlite3 shell: values outside the
// 32-bit range are clamped (a huge balance stays huge), rows without a
// readable value read as unset, and both are logged.
TEST_F(PreferenceStoreTest, HandEditedValuesReadSafely) {
  ClosePreferenceStore();
  Sql(file(),
      "INSERT INTO preferences VALUES"
      "('Huge', 'int', 1099511627776, NULL), ('Tiny', 'int', -1099511627776, NULL),"
      "('Edge', 'int', 2147483647, NULL), ('Texty', 'int', 'abc', NULL),"
      "('Real', 'int', 2.5, NULL), ('Odd', 'float', 1, NULL), ('Nothing', 'string', NULL, NULL)");
  const std::size_t mark = detail::LogMark();
  OpenPreferenceStore(dir_);

  EXPECT_EQ(PreferenceStore::GetInt("Huge"), kMax);
  EXPECT_EQ(PreferenceStore::GetInt("Tiny"), kMin);
  EXPECT_EQ(PreferenceStore::GetInt("Edge"), kMax);
  for (const char* key : {"Texty", "Real", "Odd"}) EXPECT_EQ(PreferenceStore::GetInt(key, -7), -7);
  EXPECT_EQ(PreferenceStore::GetString("Nothing", "unset"), "unset");
  const auto lines = LinesSince(mark);
  for (const char* key : {"\"Huge\"", "\"Tiny\"", "\"Texty\"", "\"Odd\"", "\"Nothing\""}) {
    EXPECT_TRUE(SomeLineHasAll(lines, {key})) << key;
  }
  EXPECT_FALSE(SomeLineHasAll(lines, {"\"Edge\""}));
  EXPECT_TRUE(AsideFiles(dir_).empty());

  PreferenceStore::SetInt("Huge", 5);
  Restart();
  EXPECT_EQ(PreferenceStore::GetInt("Huge"), 5);
}

struct BrokenFile {
  const char* name;
  std::function<void(const fs::path& file)> make;
};

void MakeGarbage(const fs::path& file) {
  WriteFile(file, "this is not a database, just some bytes left by a crashed copy\n");
}

void MakeWrongSchema(const fs::path& file) {
  Sql(file,
      "CREATE TABLE preferences(name TEXT, amount INTEGER); INSERT INTO preferences "
      "VALUES('TotalEarning', 100)");
}

void MakeOtherDatabase(const fs::path& file) {
  Sql(file, "CREATE TABLE invoices(id INTEGER PRIMARY KEY, total REAL)");
}

void MakeMissingPrimaryKey(const fs::path& file) {
  Sql(file, "CREATE TABLE preferences(key TEXT, kind TEXT, int_value INTEGER, text_value TEXT)");
}

void MakeCompositeKey(const fs::path& file) {
  Sql(file,
      "CREATE TABLE preferences(key TEXT NOT NULL, kind TEXT NOT NULL, int_value INTEGER, "
      "text_value TEXT, PRIMARY KEY(key, kind))");
}

void MakeTruncatedStore(const fs::path& file) {
  Sql(file,
      "PRAGMA page_size=1024; CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, kind TEXT "
      "NOT NULL, int_value INTEGER, text_value TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
      "SELECT i + 1 FROM n WHERE i < 2000) INSERT INTO preferences SELECT 'key' || i, 'string', "
      "NULL, printf('%.200c', 'v') FROM n");
  fs::resize_file(file, fs::file_size(file) / 2);
}

// Found by fuzzing: a store whose primary-key index names another key. A
// quick check passes it, and a write to one key then lands on another row.
void MakeIndexNamingAnotherKey(const fs::path& file) {
  fs::copy_file(fs::path(CURBSIDE_TEST_DATA_DIR) / "store/index-names-another-key.sqlite3", file);
}

// The broken file, with or without stale log files beside it.
class BrokenStoreTest : public PreferenceStoreTest,
                        public ::testing::WithParamInterface<std::tuple<BrokenFile, bool>> {};

// The copy moved aside is byte for byte what the player had: nothing, not
// even the journal mode, is changed before the file is judged.
TEST_P(BrokenStoreTest, IsMovedAsideUntouchedAndAFreshStoreStarts) {
  const auto& [broken, staleLogs] = GetParam();
  ClosePreferenceStore();
  fs::remove(file());
  broken.make(file());
  if (staleLogs) {
    WriteFile(fs::path(file().native() + "-wal"), "stale log");
    WriteFile(fs::path(file().native() + "-shm"), "stale index");
  }
  const std::string original = ReadFile(file());
  const std::size_t mark = detail::LogMark();

  OpenPreferenceStore(dir_);

  const auto aside = AsideFiles(dir_);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(SomeLineHasAll(LinesSince(mark), {file().string() + " ", aside[0].string()}));
  EXPECT_EQ(ReadFile(aside[0]), original);
  if (staleLogs) {
    // The log goes aside untouched; SQLite may rebuild the shared-memory
    // index, which holds nothing of its own.
    EXPECT_EQ(ReadFile(aside[0].native() + "-wal"), "stale log");
    EXPECT_TRUE(fs::exists(aside[0].native() + "-shm"));
  }
  EXPECT_EQ(PreferenceStore::GetInt("TotalEarning"), 0);
  EXPECT_EQ(PreferenceStore::GetString("key1"), "");

  PreferenceStore::SetInt("TotalEarning", 250);
  Restart();
  EXPECT_EQ(PreferenceStore::GetInt("TotalEarning"), 250);
  EXPECT_EQ(AsideFiles(dir_).size(), 1u);
  EXPECT_NE(ReadFile(file().native() + "-wal"), "stale log");
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenStoreTest,
    ::testing::Combine(::testing::Values(BrokenFile{"Garbage", MakeGarbage},
                                         BrokenFile{"WrongSchema", MakeWrongSchema},
                                         BrokenFile{"OtherDatabase", MakeOtherDatabase},
                                         BrokenFile{"MissingPrimaryKey", MakeMissingPrimaryKey},
                                         BrokenFile{"KeyNotAlonePrimary", MakeCompositeKey},
                                         BrokenFile{"Truncated", MakeTruncatedStore},
                                         BrokenFile{"IndexNamesAnotherKey",
                                                    MakeIndexNamingAnotherKey}),
                       ::testing::Bool()),
    [](const auto& test) {
      return std::string(std::get<0>(test.param).name) +
             (std::get<1>(test.param) ? "WithStaleLogs" : "");
    });

// What keeps SQLite from opening a good store, in ways that stop root too.
struct Obstacle {
  const char* name;
  std::function<void(const fs::path& file)> place;
  std::function<void(const fs::path& file)> clear;
  bool valuesReadable;  // SQLite can still read the file, only not write it
};

const Obstacle kObstacles[] = {
    {"LogIsADirectory", [](const fs::path& f) { fs::create_directory(f.native() + "-wal"); },
     [](const fs::path& f) { fs::remove(f.native() + "-wal"); }, false},
    {"LogIndexIsADirectory", [](const fs::path& f) { fs::create_directory(f.native() + "-shm"); },
     [](const fs::path& f) { fs::remove(f.native() + "-shm"); }, true},
};

class UnopenableStoreTest : public PreferenceStoreTest,
                            public ::testing::WithParamInterface<Obstacle> {};

// Progress stays in the file for the next start; this run keeps new values
// in memory and tells the player, on screen and in the log.
TEST_P(UnopenableStoreTest, LeavesTheFileAsItIsAndKeepsValuesInMemory) {
  PreferenceStore::SetInt("TotalEarning", 250);
  ClosePreferenceStore();
  const std::string original = ReadFile(file());
  GetParam().place(file());
  detail::ToastLayer::Get().Clear();
  const std::size_t mark = detail::LogMark();

  OpenPreferenceStore(dir_);

  EXPECT_TRUE(AsideFiles(dir_).empty());
  EXPECT_EQ(ReadFile(file()), original);
  EXPECT_TRUE(SomeLineHasAll(LinesSince(mark), {file().string() + " ", "in memory"}));
  EXPECT_EQ(detail::ToastLayer::Get().message(),
            "Progress cannot be saved until the game restarts");
  EXPECT_EQ(PreferenceStore::GetInt("TotalEarning"), GetParam().valuesReadable ? 250 : 0);
  PreferenceStore::SetInt("Level", 3);
  EXPECT_EQ(PreferenceStore::GetInt("Level"), 3);
  EXPECT_EQ(UnsavedPreferenceKeys(), std::vector<std::string>{"Level"});
  PreferenceStore::SetMany({{"TotalEarning", 400}, {"Vehicle2", 1}});
  EXPECT_EQ(PreferenceStore::GetInt("TotalEarning"), 400);
  EXPECT_EQ(PreferenceStore::GetInt("Vehicle2"), 1);
  const std::vector<std::string> inMemory = {"Level", "TotalEarning", "Vehicle2"};
  EXPECT_EQ(UnsavedPreferenceKeys(), inMemory);

  ClosePreferenceStore();
  EXPECT_EQ(ReadFile(file()), original);
  EXPECT_EQ(UnsavedPreferenceKeys(), inMemory);
  GetParam().clear(file());
  OpenPreferenceStore(dir_);
  EXPECT_EQ(PreferenceStore::GetInt("TotalEarning"), 250);
  EXPECT_EQ(PreferenceStore::GetInt("Level"), 0);
  EXPECT_EQ(PreferenceStore::GetInt("Vehicle2"), 0);
  detail::ToastLayer::Get().Clear();
}

INSTANTIATE_TEST_SUITE_P(Obstacles, UnopenableStoreTest, ::testing::ValuesIn(kObstacles),
                         [](const auto& test) { return std::string(test.param.name); });

// Not even a directory where the file belongs is moved: it may be someone's.
TEST_F(PreferenceStoreTest, ADirectoryInPlaceOfTheFileStaysWhereItIs) {
  ClosePreferenceStore();
  fs::remove(file());
  fs::create_directory(file());
  WriteFile(file() / "keep", "mine");
  OpenPreferenceStore(dir_);
  EXPECT_TRUE(AsideFiles(dir_).empty());
  EXPECT_EQ(ReadFile(file() / "keep"), "mine");
  PreferenceStore::SetInt("Level", 2);
  EXPECT_EQ(PreferenceStore::GetInt("Level"), 2);
  detail::ToastLayer::Get().Clear();
}

TEST_F(PreferenceStoreTest, EveryBrokenFileKeepsItsOwnCopy) {
  for (const std::string content : {"first broken file", "second broken file"}) {
    ClosePreferenceStore();
    fs::remove(file());
    WriteFile(file(), content);
    OpenPreferenceStore(dir_);
  }
  std::vector<std::string> contents;
  for (const fs::path& aside : AsideFiles(dir_)) contents.push_back(ReadFile(aside));
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first broken file", "second broken file"}));
}

TEST_F(PreferenceStoreTest, AnUnusableDirectoryKeepsValuesInMemory) {
  ClosePreferenceStore();
  WriteFile(dir_ / "blocker", "a file where the data directory should be");
  const fs::path unusable = dir_ / "blocker" / "data";
  const std::size_t mark = detail::LogMark();
  OpenPreferenceStore(unusable);

  EXPECT_TRUE(SomeLineHasAll(LinesSince(mark),
                             {detail::PreferenceStorePath(unusable).string(), "in memory"}));
  PreferenceStore::SetInt("Level", 4);
  PreferenceStore::SetString("GameOver", "Crash");
  EXPECT_EQ(PreferenceStore::GetInt("Level"), 4);
  EXPECT_EQ(PreferenceStore::GetString("GameOver"), "Crash");
  ClosePreferenceStore();
  OpenPreferenceStore(unusable);
  EXPECT_EQ(PreferenceStore::GetInt("Level"), 0);
}

// Another connection holds the write lock for a moment, as a second copy of
// the game or the sqlite3 shell may: the write waits it out and is on disk
// at once, with nothing logged.
TEST_F(PreferenceStoreTest, AWriteWaitsOutAShortLock) {
  std::promise<void> locked;
  std::thread holder([&] {
    WriteLock lock(file());
    locked.set_value();
    std::this_thread::sleep_for(400ms);
  });
  locked.get_future().wait();
  const std::size_t mark = detail::LogMark();
  PreferenceStore::SetInt("Probe", 7);
  holder.join();
  EXPECT_EQ(StoredInt(file(), "Probe"), 7);
  EXPECT_TRUE(LinesSince(mark).empty());
  EXPECT_TRUE(UnsavedPreferenceKeys().empty());
}

// A lock held past the busy timeout: the value waits in memory, frames try
// again without waiting, and the first frame after the lock is gone saves
// it, with no other write needed.
TEST_F(PreferenceStoreTest, ARefusedWriteIsSavedByALaterFrame) {
  Restart(50ms);
  WriteLock lock(file());
  const std::size_t mark = detail::LogMark();
  PreferenceStore::SetInt("Probe", 7);
  world_->Step(3);
  EXPECT_EQ(UnsavedPreferenceKeys(), std::vector<std::string>{"Probe"});
  EXPECT_EQ(PreferenceStore::GetInt("Probe"), 7);
  const auto failures = LinesSince(mark);
  ASSERT_EQ(failures.size(), 1u) << "one line for a streak of refusals";
  EXPECT_TRUE(SomeLineHasAll(failures, {"\"Probe\"", "saved as soon as"}));

  lock.Release();
  world_->Step();
  EXPECT_EQ(StoredInt(file(), "Probe"), 7);
  EXPECT_TRUE(UnsavedPreferenceKeys().empty());
  EXPECT_TRUE(SomeLineHasAll(LinesSince(mark), {"saves again"}));
}

// A refused change waits whole: none of its keys reaches the file before
// the others, and the frame that saves one saves them all.
TEST_F(PreferenceStoreTest, ARefusedChangeOfSeveralKeysIsSavedWholeByALaterFrame) {
  Restart(50ms);
  PreferenceStore::SetInt("TotalEarning", 1500);
  auto lock = std::make_unique<WriteLock>(file());
  const std::size_t mark = detail::LogMark();
  PreferenceStore::SetMany({{"TotalEarning", 500}, {"Vehicle2", 1}});
  world_->Step(3);
  EXPECT_EQ(PreferenceStore::GetInt("TotalEarning"), 500);
  EXPECT_EQ(PreferenceStore::GetInt("Vehicle2"), 1);
  EXPECT_EQ(UnsavedPreferenceKeys(), (std::vector<std::string>{"TotalEarning", "Vehicle2"}));
  const auto failures = LinesSince(mark);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_TRUE(SomeLineHasAll(failures, {"preferences \"TotalEarning\", \"Vehicle2\"", "they are"}));

  lock.reset();
  world_->Step();
  EXPECT_EQ(StoredInt(file(), "TotalEarning"), 500);
  EXPECT_EQ(StoredInt(file(), "Vehicle2"), 1);
  EXPECT_TRUE(UnsavedPreferenceKeys().empty());
}

// Closing gives waiting values the full busy timeout once more; what still
// cannot be saved is named in one line and stays listed for the exit status.
TEST_F(PreferenceStoreTest, ClosingSavesWhatWaitsOrNamesWhatIsLost) {
  Restart(300ms);
  PreferenceStore::SetInt("Kept", 1);
  auto lock = std::make_unique<WriteLock>(file());
  PreferenceStore::SetInt("Probe", 7);
  PreferenceStore::SetString("Note", "two\nlines");
  std::size_t mark = detail::LogMark();
  ClosePreferenceStore();
  EXPECT_EQ(UnsavedPreferenceKeys(), (std::vector<std::string>{"Note", "Probe"}));
  const auto lost = LinesSince(mark);
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_TRUE(SomeLineHasAll(lost, {"\"Note\", \"Probe\"", "lost"}));
  lock->Release();
  // Long enough that the lock is surely gone before closing gives up.
  OpenPreferenceStore(dir_, 1000ms);
  EXPECT_TRUE(UnsavedPreferenceKeys().empty());
  EXPECT_EQ(PreferenceStore::GetInt("Kept"), 1);
  EXPECT_EQ(PreferenceStore::GetInt("Probe"), 0);

  lock = std::make_unique<WriteLock>(file());
  PreferenceStore::SetInt("Probe", 8);
  std::thread releaser([&] {
    std::this_thread::sleep_for(50ms);
    lock->Release();
  });
  mark = detail::LogMark();
  ClosePreferenceStore();
  releaser.join();
  EXPECT_TRUE(UnsavedPreferenceKeys().empty());
  EXPECT_FALSE(SomeLineHasAll(LinesSince(mark), {"lost"}));
  EXPECT_EQ(StoredInt(file(), "Probe"), 8);
}

// Writes refused in a row (an exclusive lock here; a full disk refuses them
// alike) are logged once for the streak, and the next write that succeeds
// saves them all.
TEST_F(PreferenceStoreTest, AFailedWriteIsLoggedAndSavedByTheNextGoodOne) {
  Restart(50ms);
  PreferenceStore::SetInt("Coins", 1);
  sqlite3* blocker = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &blocker), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(blocker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  const std::size_t mark = detail::LogMark();

  PreferenceStore::SetInt("Coins", 2);
  PreferenceStore::SetInt("Coins", 3);
  EXPECT_EQ(PreferenceStore::GetInt("Coins"), 3);
  const auto failures = LinesSince(mark);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_TRUE(SomeLineHasAll(failures, {"\"Coins\""}));

  sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(blocker);
  PreferenceStore::SetInt("Other", 1);
  EXPECT_EQ(LinesSince(mark).size(), 2u);
  Restart();
  EXPECT_EQ(PreferenceStore::GetInt("Coins"), 3) << "the next good write saves it too";
  EXPECT_EQ(PreferenceStore::GetInt("Other"), 1);
}

TEST_F(PreferenceStoreTest, WithoutAnOpenStoreWritesStayInMemory) {
  PreferenceStore::SetInt("Kept", 1);
  ClosePreferenceStore();
  EXPECT_EQ(PreferenceStore::GetInt("Kept"), 0);
  const std::size_t mark = detail::LogMark();
  PreferenceStore::SetInt("Loose", 4);
  PreferenceStore::SetString("LooseText", "x");
  EXPECT_EQ(PreferenceStore::GetInt("Loose"), 4);
  EXPECT_EQ(PreferenceStore::GetString("LooseText"), "x");
  EXPECT_EQ(LinesSince(mark).size(), 1u);

  OpenPreferenceStore(dir_);
  EXPECT_EQ(PreferenceStore::GetInt("Kept"), 1);
  EXPECT_EQ(PreferenceStore::GetInt("Loose"), 0);
}

std::string CrashKey(int round, int i, int part = 0) {
  return "r" + std::to_string(round) + "k" + std::to_string(i) + "p" + std::to_string(part);
}

// The child makes changes in order, each of `keys` keys, and reports each one
// once it has returned; it is killed mid-stream.
[[noreturn]] void WriteUntilKilled(const fs::path& dir, int round, int keys, int reportFd) {
  OpenPreferenceStore(dir);
  for (int i = 0;; ++i) {
    if (keys == 1) {
      PreferenceStore::SetInt(CrashKey(round, i), i);
    } else {
      PreferenceStore::Change change;
      for (int part = 0; part < keys; ++part) change.emplace_back(CrashKey(round, i, part), i);
      PreferenceStore::SetMany(change);
    }
    if (write(reportFd, &i, sizeof i) != sizeof i) _exit(1);
  }
}

// Returns the last change the child reported, after killing it some time
// after its first report.
int RunAndKill(const fs::path& dir, int round, int keys, std::chrono::milliseconds delay) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    WriteUntilKilled(dir, round, keys, fds[1]);
  }
  close(fds[1]);
  int last = -1;
  EXPECT_EQ(read(fds[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
  std::this_thread::sleep_for(delay);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status));
  for (int reported = 0; read(fds[0], &reported, sizeof reported) == sizeof reported;) {
    last = reported;
  }
  close(fds[0]);
  return last;
}

// How many keys of change i of a round the store holds with their value.
int KeysHeld(int round, int i, int keys) {
  int held = 0;
  for (int part = 0; part < keys; ++part)
    held += PreferenceStore::GetInt(CrashKey(round, i, part), -1) == i;
  return held;
}

// Every reported change is on disk with all its keys; the one in flight at
// the kill is there whole or not at all, and nothing after it was made.
TEST_F(PreferenceStoreTest, CommittedChangesSurviveAKilledProcessWhole) {
  ClosePreferenceStore();
  for (const int keys : {1, 3}) {
    SCOPED_TRACE(std::to_string(keys) + " keys a change");
    std::vector<int> lastByRound;
    for (const int delayMs : {0, 1, 3, 7, 15, 30}) {
      const int round = static_cast<int>(lastByRound.size()) + 10 * keys;
      lastByRound.push_back(RunAndKill(dir_, round, keys, std::chrono::milliseconds(delayMs)));
      OpenPreferenceStore(dir_);
      for (std::size_t r = 0; r < lastByRound.size(); ++r) {
        SCOPED_TRACE("round " + std::to_string(r));
        const int last = lastByRound[r];
        const int stored = static_cast<int>(r) + 10 * keys;
        ASSERT_GE(last, 0);
        for (int i = 0; i <= last; ++i) ASSERT_EQ(KeysHeld(stored, i, keys), keys) << i;
        const int inFlight = KeysHeld(stored, last + 1, keys);
        EXPECT_TRUE(inFlight == 0 || inFlight == keys)
            << inFlight << " keys of the change in flight";
        EXPECT_EQ(KeysHeld(stored, last + 2, keys), 0);
      }
      ClosePreferenceStore();
    }
  }
  EXPECT_TRUE(AsideFiles(dir_).empty());
}

}  // namespace
}  // namespace curbside
