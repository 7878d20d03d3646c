// Remote settings: the file in the data directory, broken files, and the
// command-line switch that wins over the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/store/remote_settings.h"
#include "platform/engine/preferences.h"
#include "support/blocking_fifo.h"
#include "support/scratch_directory.h"

namespace curbside {
namespace {

namespace fs = std::filesystem;

// Each test writes a file into a scratch directory, loads it and asks GetBool for the result. The
// loaded and forced values are not held by the fixture, so they would outlive it; clearing them
// before and after keeps one test's values out of the next.
class RemoteSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { detail::ClearRemoteSettings(); }
  void TearDown() override { detail::ClearRemoteSettings(); }
  void Load(const std::string& content) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the load opens the file. Opening it truncates, so a second Load replaces the first content.
    std::ofstream(detail::RemoteSettingsPath(dir_)) << content;
    detail::LoadRemoteSettings(dir_);
  }

  testing::ScratchDirectory scratch_{"curbside-remote"};
  // Built from scratch_, so it must stay declared after it.
  const fs::path dir_ = scratch_.path();
};

struct FileCase {
  const char* content;
  std::optional<bool> adsStatus;  // nullopt: the fallback shows through
  bool logged;
};

TEST_F(RemoteSettingsTest, FileValuesAndBrokenFiles) {
  // Comments are accepted, but a trailing comma is not, and 1e309 is beyond the range of a double.
  // In the raw-string row, \n reaches the file as a JSON escape; in the last row it is a real line
  // break, which JSON forbids inside a string.
  const FileCase cases[] = {
      {R"({"AdsStatus": false})", false, false},
      {R"({"AdsStatus": true, "Other": false})", true, false},
      {"// switched off for the test flight\n{\"AdsStatus\": false /* for now */}", false, false},
      {R"({"Other": false})", std::nullopt, false},
      {"{}", std::nullopt, false},
      {R"({"AdsStatus": "false"})", std::nullopt, true},
      {R"({"AdsStatus": 0})", std::nullopt, true},
      {R"({"AdsStatus": null})", std::nullopt, true},
      {R"({"AdsStatus": false,})", std::nullopt, true},
      {R"([{"AdsStatus": false}])", std::nullopt, true},
      {"false", std::nullopt, true},
      {"", std::nullopt, true},
      {"{\"AdsStatus\": fal", std::nullopt, true},
      {R"({"AdsStatus": 1e309})", std::nullopt, true},
      {R"({"Ads\nStatus": 0, "AdsStatus": "a\nb"})", std::nullopt, true},
      {"{\"Ads\nStatus\": false}", std::nullopt, true},
  };
  for (const FileCase& test : cases) {
    SCOPED_TRACE(test.content);
    const std::size_t mark = detail::LogMark();
    Load(test.content);
    // Asking with both fallbacks tells a stored value from a missing one: a stored false gives
    // false twice, while nullopt gives true, then false.
    for (const bool fallback : {true, false}) {
      EXPECT_EQ(RemoteSettings::GetBool("AdsStatus", fallback), test.adsStatus.value_or(fallback));
    }
    const auto lines = detail::LoggedSince(mark).lines;
    const bool namesFile =
        !lines.empty() &&
        lines.back().find(detail::RemoteSettingsPath(dir_).string()) != std::string::npos;
    EXPECT_EQ(!lines.empty(), test.logged);
    EXPECT_EQ(namesFile, test.logged);
    // A line break taken from a key or value in the file must not split a log entry.
    for (const std::string& line : lines) {
      EXPECT_EQ(line.find('\n'), std::string::npos) << "one line each: " << line;
    }
  }
}

TEST_F(RemoteSettingsTest, AFifoDoesNotHoldUpStartUp) {
  testing::BlockingFifo fifo(detail::RemoteSettingsPath(dir_));
  // Without the FIFO the load would just find no file, and the checks below could pass without
  // testing anything.
  ASSERT_TRUE(fifo.made());
  detail::LoadRemoteSettings(dir_);
  EXPECT_FALSE(fifo.readerBlocked());
  EXPECT_TRUE(RemoteSettings::GetBool("AdsStatus", true));
}

TEST_F(RemoteSettingsTest, AMissingFileHoldsNothingAndIsNotAnError) {
  const std::size_t mark = detail::LogMark();
  detail::LoadRemoteSettings(dir_);
  EXPECT_TRUE(RemoteSettings::GetBool("AdsStatus", true));
  EXPECT_FALSE(RemoteSettings::GetBool("AdsStatus", false));
  EXPECT_EQ(detail::LogMark(), mark);
}

TEST_F(RemoteSettingsTest, ALoadReplacesTheValuesOfTheLastOne) {
  Load(R"({"AdsStatus": false, "Old": false})");
  Load(R"({"New": false})");
  // The fallback is the opposite of the old value, so a false left over from the first load would
  // show.
  EXPECT_TRUE(RemoteSettings::GetBool("AdsStatus", true));
  EXPECT_TRUE(RemoteSettings::GetBool("Old", true));
  EXPECT_FALSE(RemoteSettings::GetBool("New", true));
}

TEST_F(RemoteSettingsTest, AForcedValueWinsOverTheFileUntilCleared) {
  Load(R"({"AdsStatus": false, "Other": true})");
  detail::ForceRemoteSetting("AdsStatus", true);
  detail::ForceRemoteSetting("Forced", false);
  // Loading again after forcing shows that a load neither drops nor overrides forced values: the
  // file says false, yet AdsStatus stays true.
  Load(R"({"AdsStatus": false, "Other": true})");
  EXPECT_TRUE(RemoteSettings::GetBool("AdsStatus", false));
  EXPECT_FALSE(RemoteSettings::GetBool("Forced", true));
  EXPECT_TRUE(RemoteSettings::GetBool("Other", false));
  EXPECT_TRUE(RemoteSettings::GetBool("forced", true));  // keys are case-sensitive

  // Clearing drops both kinds of value: Forced falls back to true, and Other, true in the file,
  // falls back to false.
  detail::ClearRemoteSettings();
  EXPECT_TRUE(RemoteSettings::GetBool("Forced", true));
  EXPECT_FALSE(RemoteSettings::GetBool("Other", false));
}

}  // namespace
}  // namespace curbside
