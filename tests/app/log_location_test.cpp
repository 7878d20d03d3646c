// The log moves once from the data directory to the state directory, and
// stays with the data directory when --data-dir names one.
#include "app/log_location.h"

#include <gtest/gtest.h>
#include <fstream>
#include <iterator>

#include "tests/support/scoped_env.h"
#include "tests/support/scratch_directory.h"

namespace curbside::detail {
namespace {

namespace fs = std::filesystem;

// SetUp creates only the data directory. The state directory is left absent, so MoveOldLog has to
// cope with that. The paths are initialised in declaration order, so scratch_ must stay first.
class LogLocationTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(data_); }

  // The temporary stream closes at the end of the statement, so the text is written out before the
  // next call looks at the file.
  static void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
  // A missing file reads as an empty string, so matching non-empty text also shows that the file
  // exists.
  static std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  testing::ScratchDirectory scratch_{"curbside-log"};
  const fs::path root_ = scratch_.path();
  const fs::path data_ = root_ / "data";
  const fs::path state_ = root_ / "state" / "curbside";
};

TEST_F(LogLocationTest, TheOldLogAndItsPredecessorMoveOnceAndNothingIsOverwritten) {
  Write(data_ / "curbside.log", "old run\n");
  Write(data_ / "curbside.log.old", "older run\n");
  const auto lines = MoveOldLog(data_, state_);
  // One line for each file moved. ASSERT ends the test here if there are none, before lines[0] is
  // touched.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].starts_with("Moved the old log ")) << lines[0];
  EXPECT_EQ(Read(state_ / "curbside.log"), "old run\n");
  EXPECT_EQ(Read(state_ / "curbside.log.old"), "older run\n");
  EXPECT_FALSE(fs::exists(data_ / "curbside.log"));

  // A log left again in the data directory never replaces the one moved.
  Write(data_ / "curbside.log", "stray\n");
  EXPECT_TRUE(MoveOldLog(data_, state_).empty());
  EXPECT_EQ(Read(state_ / "curbside.log"), "old run\n");
  EXPECT_EQ(Read(data_ / "curbside.log"), "stray\n");
}

TEST_F(LogLocationTest, ALinkOrAFolderInPlaceOfTheOldLogStaysWhereItIs) {
  Write(root_ / "elsewhere", "not a log\n");
  fs::create_symlink(root_ / "elsewhere", data_ / "curbside.log");
  fs::create_directory(data_ / "curbside.log.old");
  EXPECT_TRUE(MoveOldLog(data_, state_).empty());
  EXPECT_TRUE(fs::is_symlink(data_ / "curbside.log"));
  // symlink_status looks at the link itself, so a moved link would be noticed even if its target
  // were gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(state_ / "curbside.log")));
  EXPECT_FALSE(fs::exists(state_ / "curbside.log.old"));
}

TEST_F(LogLocationTest, TheDataDirectorySwitchKeepsTheLogBesideTheData) {
  const testing::ScopedEnv stateHome("XDG_STATE_HOME", (root_ / "state").string());
  CommandLine line;
  // With no --data-dir, the data directory passed in has no effect and XDG_STATE_HOME decides.
  EXPECT_EQ(StateDirectoryFor(line, data_), state_);
  line.dataDir = data_;
  EXPECT_EQ(StateDirectoryFor(line, data_), data_);
}

}  // namespace
}  // namespace curbside::detail
