// Start-up of the four networks from the Advertising template: the ids they
// get, what they request at once, once per run, and NetworkD's empty id.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/ads/ads_setup.h"
#include "game/ads/ad_ids.h"
#include "game/ads/ads_test_support.h"

namespace curbside::testing {
namespace {

using detail::AdKind;
using detail::AdNetwork;

// The counters live in the process-wide simulated networks and are indexed by the kind's enum
// value, so the numbering of AdKind and the order of that array must agree.
int Requests(AdNetwork network, AdKind kind) {
  return detail::SimulatedAds::Get().network(network).requests[static_cast<int>(kind)];
}

class StartUpTest : public AdsTest {
 protected:
  // Loads the template and keeps its start-up in the lines LinesWith reads.
  void StartTemplate() {
    // The mark has to precede the load: whatever start-up logs, in the load or in the first step,
    // then falls after it and can be counted by LinesWith.
    MarkLog();
    world.LoadSceneText("Ads", R"({"objects": [{"prefab": "Advertising"}]})");
    world.Step();
  }
};

// Settings with the data directory's override, put back afterwards.
class OverriddenSettings {
 public:
  // The temporary stream is destroyed at the end of its statement, which flushes and closes
  // ads.json before ConfigureAds is given the directory. With a named stream still open, the
  // settings could be read from a file not yet written out.
  OverriddenSettings(const std::filesystem::path& dataDir, const std::string& json) {
    std::ofstream(dataDir / "ads.json") << json;
    detail::ConfigureAds({{}, dataDir, false});
  }
  // Settings outlive a test, so the plain configuration is put back for the tests that follow. The
  // file itself is left in the data directory.
  ~OverriddenSettings() { detail::ConfigureAds({}); }
};

TEST_F(AdsTest, EachNetworkStartsWithItsIdsAndAsksForAdvertisements) {
  LoadAdvertising();
  const AdIds& ids = *AdIds::_instance;
  EXPECT_EQ(ads().network(AdNetwork::A).startedWith, ids.NetworkAAppId);
  // NetworkB's key is compared with the build settings directly, whereas the other three are
  // compared with the AdIds instance.
  EXPECT_EQ(ads().network(AdNetwork::B).startedWith, AdBuildSettings::Get("NetworkBSdkKey"));
  EXPECT_EQ(ads().network(AdNetwork::C).startedWith, ids.NetworkCAppKey);
  EXPECT_EQ(ads().network(AdNetwork::D).startedWith, ids.NetworkDGameId);

  EXPECT_EQ(Requests(AdNetwork::A, AdKind::Interstitial), 1);
  EXPECT_EQ(Requests(AdNetwork::A, AdKind::Rewarded), 1);
  EXPECT_EQ(ads().networkAUnit(AdKind::Interstitial), ids.NetworkAInterstitialId);
  EXPECT_EQ(ads().networkAUnit(AdKind::Rewarded), ids.NetworkARewardedId);
  // Existing and being loaded are separate states: right after start-up the banner is made, placed
  // and given its unit, but no advertisement has arrived in it.
  const detail::BannerState& banner = ads().networkABanner();
  EXPECT_TRUE(banner.exists);
  EXPECT_FALSE(banner.loaded);
  EXPECT_EQ(banner.position, BannerPosition::Bottom);
  EXPECT_EQ(banner.unitId, ids.NetworkABannerId);

  EXPECT_EQ(Requests(AdNetwork::B, AdKind::Interstitial), 1);
  EXPECT_EQ(Requests(AdNetwork::B, AdKind::Rewarded), 1);
  EXPECT_EQ(Requests(AdNetwork::C, AdKind::Interstitial), 1);
  EXPECT_EQ(ads().networkCUserId(), "uniqueUserId");
  EXPECT_TRUE(ads().networkCClientSideCallbacks());
}

// The fallback works field by field: the scene names one key, and the fields it leaves out still
// take the build's values.
TEST_F(AdsTest, TheIdsComeFromTheBuildUnlessSceneDataSetsThem) {
  world.LoadSceneText("Ids", R"({"objects": [{"name": "Ids", "components": [
      {"type": "AdIds", "NetworkCAppKey": "from-the-scene"}]}]})");
  const AdIds& ids = *AdIds::_instance;
  EXPECT_EQ(ids.NetworkCAppKey, "from-the-scene");
  EXPECT_EQ(ids.NetworkAAppId, AdBuildSettings::Get("NetworkAAppId"));
  // Without this check the comparison above would also pass if both sides were empty.
  EXPECT_FALSE(ids.NetworkAAppId.empty());
}

TEST_F(AdsTest, ASecondTemplateCopyStartsNothingAgain) {
  LoadAdvertising();
  world.LoadSceneText("Again", R"({"objects": [{"prefab": "Advertising"}]})");
  world.Step();
  EXPECT_EQ(Requests(AdNetwork::A, AdKind::Interstitial), 1);
  EXPECT_EQ(Requests(AdNetwork::B, AdKind::Rewarded), 1);
  EXPECT_EQ(Requests(AdNetwork::C, AdKind::Interstitial), 1);
  // The mark makes one reward payable. A single pay-out leaves 100 in TotalEarning, where one paid
  // twice would leave 200.
  PreferenceStore::SetInt("FreeCash", 1);
  ads().RaiseReward(AdNetwork::C);
  EXPECT_EQ(PreferenceStore::GetInt("TotalEarning"), 100);
}

TEST_F(StartUpTest, AnEmptyNetworkDGameIdIsAnErrorAndNetworkDStaysOff) {
  // The override has to be in place before the template starts, since start-up is when NetworkD
  // reads its id, and the object must live until the end of the test.
  OverriddenSettings settings(world.dataDir(), R"({"NetworkDGameId": ""})");
  StartTemplate();
  EXPECT_FALSE(ads().network(AdNetwork::D).initialized);
  EXPECT_TRUE(ads().network(AdNetwork::A).initialized);
  EXPECT_EQ(LinesWith("NetworkD game id is empty; NetworkD stays off").size(), 1u);

  MarkLog();
  // Everything is made unready and then NetworkD alone ready, so an advertisement shown for this
  // request could come only from the network that was never started.
  SetAllReady(false);
  ads().SetReady(AdNetwork::D, AdKind::Interstitial, true);
  loader().ShowNetworkAInterstitial();
  EXPECT_TRUE(Shown().empty());
}

TEST_F(AdsTest, NetworkDNeedsAPhone) {
  // The platform is chosen before the template loads because the decision whether to start
  // NetworkD falls during start-up.
  SetPlatform(RuntimePlatform::LinuxPlayer, true);
  LoadAdvertising();
  EXPECT_FALSE(ads().network(AdNetwork::D).initialized);
  EXPECT_TRUE(ads().network(AdNetwork::C).initialized);
}

TEST_F(StartUpTest, AFailedStartIsLoggedAndTheOthersStart) {
  // The failure is armed for NetworkA's next call, which is its start. NetworkB still starting
  // shows that one network's failure does not end the sequence.
  ads().FailNextCall(AdNetwork::A);
  StartTemplate();
  EXPECT_FALSE(ads().network(AdNetwork::A).initialized);
  EXPECT_TRUE(ads().network(AdNetwork::B).initialized);
  EXPECT_EQ(LinesWith("NetworkA start-up failed").size(), 1u);
}

TEST_F(AdsTest, TheApplicationsPauseAndResumeReachNetworkC) {
  LoadAdvertising();
  // Both directions are sent, since a handler that could only set the flag would pass the first
  // check.
  detail::NotifyApplicationPause(true);
  EXPECT_TRUE(ads().networkCPaused());
  detail::NotifyApplicationPause(false);
  EXPECT_FALSE(ads().networkCPaused());
}

}  // namespace
}  // namespace curbside::testing
