// The window's place is kept in a file of its own and read back; a damaged
// file is one log line and the window opens as it would the first time.
#include "app/window_settings.h"

#include <gtest/gtest.h>
#include <fstream>

#include "engine/core/log.h"
#include "tests/support/scratch_directory.h"

namespace curbside::detail {
namespace {

namespace fs = std::filesystem;

class WindowSettingsTest : public ::testing::Test {
 protected:
  testing::ScratchDirectory scratch_{"curbside-window"};
  const fs::path dir_ = scratch_.path();
};

TEST_F(WindowSettingsTest, APlaceWrittenIsReadBackAndReplacesTheLastOne) {
  // No file has been written yet, so there is no placement to return.
  EXPECT_FALSE(ReadWindowSettings(dir_));
  // The two placements differ in every field, so a value left over from the first write would
  // show. The negative x must survive the round trip too.
  const WindowPlacement first{{-40, 30, 1024, 600}, false};
  const WindowPlacement second{{1920, 0, 1280, 720}, true};
  WriteWindowSettings(dir_, first);
  EXPECT_EQ(ReadWindowSettings(dir_), first);
  WriteWindowSettings(dir_, second);
  EXPECT_EQ(ReadWindowSettings(dir_), second);
  // No file of this name may be left beside the settings after a write.
  EXPECT_FALSE(fs::exists(dir_ / "window.json.new"));
}

TEST_F(WindowSettingsTest, ADamagedFileIsOneLineAndIgnored) {
  // The rows go from text that is not JSON, through JSON that is not an object and a missing
  // fullscreen, to one bad field at a time: 1 is not a boolean, 0.5 is not whole, "800" is a
  // string, and 99999999999 is beyond a 32-bit integer.
  const char* files[] = {
      "not json",
      "[1, 2]",
      R"({"x": 0, "y": 0, "width": 800, "height": 600})",
      R"({"x": 0, "y": 0, "width": 800, "height": 600, "fullscreen": 1})",
      R"({"x": 0.5, "y": 0, "width": 800, "height": 600, "fullscreen": false})",
      R"({"x": 0, "y": 0, "width": "800", "height": 600, "fullscreen": false})",
      R"({"x": 0, "y": 0, "width": 99999999999, "height": 600, "fullscreen": false})",
  };
  for (const char* text : files) {
    std::ofstream(dir_ / "window.json", std::ios::trunc) << text;
    // The mark is taken anew for each row, so only the lines of this one read are counted.
    const std::size_t mark = LogMark();
    EXPECT_FALSE(ReadWindowSettings(dir_)) << text;
    const auto lines = LoggedSince(mark).lines;
    ASSERT_EQ(lines.size(), 1u) << text;
    EXPECT_TRUE(lines[0].starts_with("Window settings ")) << lines[0];
    EXPECT_TRUE(lines[0].ends_with("ignored")) << lines[0];
  }
}

TEST_F(WindowSettingsTest, AFolderThatCannotBeWrittenIsOneLine) {
  const std::size_t mark = LogMark();
  // The folder is never created, so the write fails. Nothing here catches an exception, so the
  // failure has to end as a log line.
  WriteWindowSettings(dir_ / "missing", {{0, 0, 800, 600}, false});
  const auto lines = LoggedSince(mark).lines;
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("Cannot write Window settings ")) << lines[0];
}

}  // namespace
}  // namespace curbside::detail
