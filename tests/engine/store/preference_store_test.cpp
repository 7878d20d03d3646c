// The preference store: unset reads, round trips through a restart, one value
// per key, hand-edited and broken files, write failures, and commits that
// survive a killed process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/app_setup.h"
#include "platform/engine/preferences.h"

namespace curbside {
namespace {

namespace fs = std::filesystem;
using detail::ClosePreferenceStore;
using detail::OpenPreferenceStore;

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

std::vector<std::string> LinesSince(std::size_t mark) {
  const auto& lines = detail::LoggedLines();
  return {lines.begin() + static_cast<std::ptrdiff_t>(mark), lines.end()};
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
  void SetUp() override {
    dir_ = MakeTempDir();
    OpenPreferenceStore(dir_);
  }
  void TearDown() override {
    ClosePreferenceStore();
    fs::remove_all(dir_);
  }
  void Restart() {
    ClosePreferenceStore();
    OpenPreferenceStore(dir_);
  }
  fs::path file() const { return detail::PreferenceStorePath(dir_); }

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
  const std::size_t mark = detail::LoggedLines().size();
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

void MakeTruncatedStore(const fs::path& file) {
  Sql(file,
      "PRAGMA page_size=1024; CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, kind TEXT "
      "NOT NULL, int_value INTEGER, text_value TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
      "SELECT i + 1 FROM n WHERE i < 2000) INSERT INTO preferences SELECT 'key' || i, 'string', "
      "NULL, printf('%.200c', 'v') FROM n");
  fs::resize_file(file, fs::file_size(file) / 2);
}

void MakeDirectory(const fs::path& file) {
  fs::create_directory(file);
}

class BrokenStoreTest : public PreferenceStoreTest,
                        public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenStoreTest, IsMovedAsideAndAFreshStoreStarts) {
  ClosePreferenceStore();
  fs::remove(file());
  GetParam().make(file());
  WriteFile(fs::path(file().native() + "-wal"), "stale log");
  WriteFile(fs::path(file().native() + "-shm"), "stale index");
  const bool wasDirectory = fs::is_directory(file());
  const std::string original = wasDirectory ? "" : ReadFile(file());
  const std::size_t mark = detail::LoggedLines().size();

  OpenPreferenceStore(dir_);

  const auto aside = AsideFiles(dir_);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(SomeLineHasAll(LinesSince(mark), {file().string() + " ", aside[0].string()}));
  EXPECT_EQ(fs::is_directory(aside[0]), wasDirectory);
  if (!wasDirectory) {
    EXPECT_EQ(ReadFile(aside[0]), original);
  }
  // The log goes aside untouched; SQLite may rebuild the shared-memory index,
  // which holds nothing of its own.
  EXPECT_EQ(ReadFile(aside[0].native() + "-wal"), "stale log");
  EXPECT_TRUE(fs::exists(aside[0].native() + "-shm"));
  EXPECT_EQ(PreferenceStore::GetInt("TotalEarning"), 0);
  EXPECT_EQ(PreferenceStore::GetString("key1"), "");

  PreferenceStore::SetInt("TotalEarning", 250);
  Restart();
  EXPECT_EQ(PreferenceStore::GetInt("TotalEarning"), 250);
  EXPECT_EQ(AsideFiles(dir_).size(), 1u);
  EXPECT_NE(ReadFile(file().native() + "-wal"), "stale log");
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenStoreTest,
                         ::testing::Values(BrokenFile{"Garbage", MakeGarbage},
                                           BrokenFile{"WrongSchema", MakeWrongSchema},
                                           BrokenFile{"OtherDatabase", MakeOtherDatabase},
                                           BrokenFile{"MissingPrimaryKey", MakeMissingPrimaryKey},
                                           BrokenFile{"Truncated", MakeTruncatedStore},
                                           BrokenFile{"Directory", MakeDirectory}),
                         [](const auto& test) { return std::string(test.param.name); });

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
  const std::size_t mark = detail::LoggedLines().size();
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

// A write that cannot be committed (another process holds the write lock,
// as a full disk would refuse it) is logged once per streak of failures and
// saved with the next write that succeeds.
TEST_F(PreferenceStoreTest, AFailedWriteIsLoggedAndSavedByTheNextGoodOne) {
  PreferenceStore::SetInt("Coins", 1);
  sqlite3* blocker = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &blocker), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(blocker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  const std::size_t mark = detail::LoggedLines().size();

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
  const std::size_t mark = detail::LoggedLines().size();
  PreferenceStore::SetInt("Loose", 4);
  PreferenceStore::SetString("LooseText", "x");
  EXPECT_EQ(PreferenceStore::GetInt("Loose"), 4);
  EXPECT_EQ(PreferenceStore::GetString("LooseText"), "x");
  EXPECT_EQ(LinesSince(mark).size(), 1u);

  OpenPreferenceStore(dir_);
  EXPECT_EQ(PreferenceStore::GetInt("Kept"), 1);
  EXPECT_EQ(PreferenceStore::GetInt("Loose"), 0);
}

std::string CrashKey(int round, int i) {
  return "r" + std::to_string(round) + "k" + std::to_string(i);
}

// The child writes keys in order and reports each one once its write has
// returned; it is killed mid-stream. Every reported write must be on disk.
[[noreturn]] void WriteUntilKilled(const fs::path& dir, int round, int reportFd) {
  OpenPreferenceStore(dir);
  for (int i = 0;; ++i) {
    PreferenceStore::SetInt(CrashKey(round, i), i);
    if (write(reportFd, &i, sizeof i) != sizeof i) _exit(1);
  }
}

// Returns the last write the child reported, after killing it some time
// after its first report.
int RunAndKill(const fs::path& dir, int round, std::chrono::milliseconds delay) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    WriteUntilKilled(dir, round, fds[1]);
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

TEST_F(PreferenceStoreTest, CommittedWritesSurviveAKilledProcess) {
  ClosePreferenceStore();
  std::vector<int> lastByRound;
  for (const int delayMs : {0, 1, 3, 7, 15, 30}) {
    const int round = static_cast<int>(lastByRound.size());
    lastByRound.push_back(RunAndKill(dir_, round, std::chrono::milliseconds(delayMs)));
    OpenPreferenceStore(dir_);
    for (int r = 0; r <= round; ++r) {
      SCOPED_TRACE("round " + std::to_string(r));
      const int last = lastByRound[static_cast<std::size_t>(r)];
      ASSERT_GE(last, 0);
      for (int i = 0; i <= last; ++i) ASSERT_EQ(PreferenceStore::GetInt(CrashKey(r, i), -1), i);
      // The write in flight at the kill may or may not have landed; nothing
      // after it was ever made.
      EXPECT_EQ(PreferenceStore::GetInt(CrashKey(r, last + 2), -1), -1);
    }
    ClosePreferenceStore();
  }
  EXPECT_TRUE(AsideFiles(dir_).empty());
}

}  // namespace
}  // namespace curbside
