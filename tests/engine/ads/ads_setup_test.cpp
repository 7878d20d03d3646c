// The advertising build settings: the shipped file, the data directory's
// override, and broken files that must not stop the game.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/ads/ads_setup.h"
#include "engine/core/log.h"
#include "platform/ads.h"
#include "support/blocking_fifo.h"
#include "support/test_world.h"

namespace curbside::testing {
namespace {

// Exercises the settings that detail::ConfigureAds builds and AdBuildSettings::Get hands out by
// key. Both work on state shared by the whole process, so a test that changes it first reads the
// shipped values as its baseline, then writes ads.json into the world's data directory, configures
// again and compares. The destructor configures with empty arguments so that no override reaches
// the next test.
class AdsSetupTest : public ::testing::Test {
 protected:
  ~AdsSetupTest() override { detail::ConfigureAds({}); }

  void Write(const std::filesystem::path& dir, const std::string& text) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "ads.json") << text;
  }
  // Searches the log from its very beginning, so callers take a count beforehand and compare the
  // difference. A line that holds the text twice still counts once.
  static std::size_t Logged(const std::string& text) {
    std::size_t count = 0;
    for (const auto& line : detail::LoggedSince(0).lines)
      count += line.find(text) != std::string::npos;
    return count;
  }

  TestWorld world;
};

TEST_F(AdsSetupTest, TheBuildShipsEveryIdAndKey) {
  detail::ConfigureAds({});
  for (const char* key :
       {"NetworkAAppId", "NetworkABannerId", "NetworkAInterstitialId", "NetworkARewardedId",
        "NetworkDGameId", "NetworkCAppKey", "NetworkBSdkKey"}) {
    EXPECT_FALSE(AdBuildSettings::Get(key).empty()) << key;
  }
  EXPECT_EQ(AdBuildSettings::Get("NoSuchKey"), "");
}

TEST_F(AdsSetupTest, TheDataDirectoryOverridesSingleKeys) {
  const std::string shippedKey = AdBuildSettings::Get("NetworkBSdkKey");
  Write(world.dataDir(), R"(// a tester's ids
      {"NetworkCAppKey": "tester-key", "Extra": "x"})");
  // The file opens with a // line, which the parser has to accept, and holds a key the game does
  // not ask for. The key it leaves out, NetworkBSdkKey, must keep its shipped value.
  detail::ConfigureAds({{}, world.dataDir(), false});
  EXPECT_EQ(AdBuildSettings::Get("NetworkCAppKey"), "tester-key");
  EXPECT_EQ(AdBuildSettings::Get("NetworkBSdkKey"), shippedKey);
}

// Every fault is one log line, however the file quotes newlines.
TEST_F(AdsSetupTest, ABrokenOverrideIsLoggedAndIgnored) {
  const std::string shipped = AdBuildSettings::Get("NetworkCAppKey");
  const std::string shippedAppId = AdBuildSettings::Get("NetworkAAppId");
  // Covers malformed JSON, a top level that is not an object, values that are not strings, numbers
  // beyond the range of a double (which ends near 1.8e308), and raw newlines inside a key or a
  // string.
  for (const char* text :
       {"{not json", "[1, 2]", R"({"NetworkCAppKey": 42})", R"({"NetworkAAppId": 1e309})",
        R"({"NetworkAAppId": -1e400})", R"({"Network
CAppKey": 42})",
        R"({"NetworkCAppKey": ["first
second"]})",
        "{\"NetworkC\nAppKey\": \"x\"}"}) {
    SCOPED_TRACE(text);
    // Marked afresh for each text, so the newline check below sees just the lines this round
    // logged.
    const std::size_t mark = detail::LogMark();
    const std::size_t before = Logged("Advertising settings");
    Write(world.dataDir(), text);
    EXPECT_NO_THROW(detail::ConfigureAds({{}, world.dataDir(), false}));
    EXPECT_EQ(AdBuildSettings::Get("NetworkCAppKey"), shipped);
    EXPECT_EQ(AdBuildSettings::Get("NetworkAAppId"), shippedAppId);
    EXPECT_EQ(Logged("Advertising settings"), before + 1);
    for (const std::string& line : detail::LoggedSince(mark).lines) {
      EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
  }
}

// Opening a FIFO for reading normally waits until something opens it for writing, which would hang
// the game at start.
TEST_F(AdsSetupTest, AFifoInPlaceOfTheOverrideIsIgnoredAtOnce) {
  const std::string shipped = AdBuildSettings::Get("NetworkCAppKey");
  BlockingFifo fifo(world.dataDir() / "ads.json");
  ASSERT_TRUE(fifo.made());
  detail::ConfigureAds({{}, world.dataDir(), false});
  EXPECT_FALSE(fifo.readerBlocked());
  EXPECT_EQ(AdBuildSettings::Get("NetworkCAppKey"), shipped);
}

TEST_F(AdsSetupTest, AMissingBuildFileLeavesEveryIdEmpty) {
  const auto empty = world.dataDir() / "no-assets";
  std::filesystem::create_directories(empty);
  const std::size_t before = Logged("are missing");
  detail::ConfigureAds({empty, {}, false});
  EXPECT_EQ(AdBuildSettings::Get("NetworkAAppId"), "");
  EXPECT_EQ(Logged("are missing"), before + 1);
}

}  // namespace
}  // namespace curbside::testing
