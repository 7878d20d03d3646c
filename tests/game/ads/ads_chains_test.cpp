// The interstitial chain (A, C, B, D) and the rewarded chain (A, D, B, C)
// under combinations of readiness, entered at the start or in the middle.
#include <gtest/gtest.h>

#include "game/ads/ads_test_support.h"

namespace curbside::testing {
namespace {

using detail::AdKind;
using detail::AdNetwork;

// Checks which advertisement appears when some networks have none ready. A table row names the
// entry operation, the network and kind pairs to empty, and the lines expected in the log; the
// parameterized test applies them in that order. The single tests then look at side effects of a
// walk: requests for the next advertisement, the placement counter, and a network that throws
// instead of being unready. Unready passes control on to the next network, whereas a failure stops
// the walk.
struct ChainCase {
  const char* name;
  void (AdsLoader::*entry)();
  // Pairs left out stay ready, as the row with an empty list shows.
  std::vector<std::pair<AdNetwork, AdKind>> notReady;
  std::vector<std::string> shown;
  const char* alsoLogged;  // empty: nothing in particular
};

constexpr auto kI = AdKind::Interstitial;
constexpr auto kR = AdKind::Rewarded;
constexpr auto kA = AdNetwork::A;
constexpr auto kB = AdNetwork::B;
constexpr auto kC = AdNetwork::C;
constexpr auto kD = AdNetwork::D;

// A row is read along the chain. InterstitialFallsToB empties A and C, so a walk through A, C, B,
// D stops at B. Rows that enter later start from that network and do not go back: from C with C, B
// and D empty nothing is shown, although A is ready. The two "DoNotServe" rows show that an
// advertisement of the other kind is no substitute.
const ChainCase kChains[] = {
    {"InterstitialFromA",
     &AdsLoader::ShowNetworkAInterstitial,
     {},
     {"NetworkA interstitial shown"},
     ""},
    {"InterstitialFallsToC",
     &AdsLoader::ShowNetworkAInterstitial,
     {{kA, kI}},
     {"NetworkC interstitial shown"},
     "Interstitial is not ready yet"},
    {"InterstitialFallsToB",
     &AdsLoader::ShowNetworkAInterstitial,
     {{kA, kI}, {kC, kI}},
     {"NetworkB interstitial shown"},
     "Interstitial is not ready yet"},
    {"InterstitialFallsToD",
     &AdsLoader::ShowNetworkAInterstitial,
     {{kA, kI}, {kC, kI}, {kB, kI}},
     {"NetworkD video shown"},
     "Interstitial is not ready yet"},
    {"InterstitialEndsWithNothing",
     &AdsLoader::ShowNetworkAInterstitial,
     {{kA, kI}, {kC, kI}, {kB, kI}, {kD, kI}},
     {},
     "Interstitial is not ready yet"},
    {"InterstitialFromCNeverReachesA",
     &AdsLoader::ShowNetworkCInterstitial,
     {{kC, kI}, {kB, kI}, {kD, kI}},
     {},
     ""},
    {"InterstitialFromBGoesToD",
     &AdsLoader::ShowNetworkBInterstitial,
     {{kB, kI}},
     {"NetworkD video shown"},
     ""},
    {"RewardedVideosDoNotServeInterstitials",
     &AdsLoader::ShowNetworkAInterstitial,
     {{kA, kI}, {kC, kI}, {kB, kI}, {kD, kI}, {kA, kR}},
     {},
     ""},
    {"RewardedFromA", &AdsLoader::ShowNetworkARewarded, {}, {"NetworkA rewarded shown"}, ""},
    {"RewardedFallsToD",
     &AdsLoader::ShowNetworkARewarded,
     {{kA, kR}},
     {"NetworkD rewardedVideo shown"},
     "Reward based video ad is not ready yet"},
    {"RewardedFallsToB",
     &AdsLoader::ShowNetworkARewarded,
     {{kA, kR}, {kD, kR}},
     {"NetworkB rewarded shown"},
     "Reward based video ad is not ready yet"},
    {"RewardedFallsToC",
     &AdsLoader::ShowNetworkARewarded,
     {{kA, kR}, {kD, kR}, {kB, kR}},
     {"NetworkC rewarded shown"},
     "Reward based video ad is not ready yet"},
    {"RewardedEndsWithTheToast",
     &AdsLoader::ShowNetworkARewarded,
     {{kA, kR}, {kD, kR}, {kB, kR}, {kC, kR}},
     {},
     "Toast: Sorry! No Video Available"},
    {"RewardedFromBSkipsAAndD",
     &AdsLoader::ShowNetworkBRewarded,
     {{kB, kR}},
     {"NetworkC rewarded shown"},
     ""},
    {"RewardedFromDShowsD",
     &AdsLoader::ShowNetworkDRewardedVideo,
     {{kA, kR}},
     {"NetworkD rewardedVideo shown"},
     ""},
    {"InterstitialsDoNotServeRewardedVideos",
     &AdsLoader::ShowNetworkARewarded,
     {{kA, kR}, {kD, kR}, {kB, kR}, {kC, kR}, {kD, kI}},
     {},
     "Sorry! No Video Available"},
};

class ChainTest : public AdsTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ChainTest, ShowsTheFirstReadyNetworkFromItsEntry) {
  LoadAdvertising();
  const ChainCase& chain = GetParam();
  // Done after loading, so that the emptied pairs are still empty when the entry operation runs.
  for (const auto& [network, kind] : chain.notReady) ads().SetReady(network, kind, false);
  (loader().*chain.entry)();
  // The whole list is compared, so a second network showing something as well would fail the test
  // just as a missing show would.
  EXPECT_EQ(Shown(), chain.shown);
  // The message must appear exactly once, even when several networks on the way had nothing. An
  // empty string skips the check.
  if (*chain.alsoLogged) {
    EXPECT_EQ(LinesWith(chain.alsoLogged).size(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Chains, ChainTest, ::testing::ValuesIn(kChains),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AdsTest, TheChainsAskEveryEmptyNetworkForTheNextAdvertisement) {
  LoadAdvertising();
  SetAllReady(false);
  // Despite its name this reads the counter at the moment of the call, so it gives both the
  // starting values and the later ones.
  const auto before = [](AdNetwork network, AdKind kind) {
    return ads().network(network).requests[static_cast<int>(kind)];
  };
  // Taken after loading, so requests made while the scene started are part of the starting values
  // and not of the differences below.
  const int aInterstitial = before(kA, kI), cInterstitial = before(kC, kI),
            bInterstitial = before(kB, kI), aRewarded = before(kA, kR), bRewarded = before(kB, kR);
  loader().ShowNetworkAInterstitial();
  loader().ShowNetworkARewarded();
  EXPECT_EQ(before(kA, kI), aInterstitial + 2);  // by A itself and again by B
  EXPECT_EQ(before(kC, kI), cInterstitial + 1);
  EXPECT_EQ(before(kB, kI), bInterstitial + 1);
  EXPECT_EQ(before(kA, kR), aRewarded + 1);
  EXPECT_EQ(before(kB, kR), bRewarded + 1);
}

// Here A has both kinds ready, so the extra request follows a successful show rather than an empty
// slot. The unit ids must still be those of the build settings afterwards.
TEST_F(AdsTest, NetworkAAsksForTheNextOneAfterEachShow) {
  LoadAdvertising();
  const int interstitials = ads().network(kA).requests[0];
  const int rewarded = ads().network(kA).requests[1];
  loader().ShowNetworkAInterstitial();
  loader().ShowNetworkARewarded();
  EXPECT_EQ(ads().network(kA).requests[0], interstitials + 1);
  EXPECT_EQ(ads().network(kA).requests[1], rewarded + 1);
  EXPECT_EQ(ads().networkAUnit(kI), AdBuildSettings::Get("NetworkAInterstitialId"));
  EXPECT_EQ(ads().networkAUnit(kR), AdBuildSettings::Get("NetworkARewardedId"));
}

// Step zero of the main menu belongs to A. With A empty the chain shows C instead, and the
// placement counts that as its step done: the counter goes from 0 to 1.
TEST_F(AdsTest, AStepZeroFallThroughStillMovesTheCounter) {
  LoadAdvertising();
  ads().SetReady(kA, kI, false);
  loader().MainMenu_Ads();
  EXPECT_EQ(Shown(), std::vector<std::string>{"NetworkC interstitial shown"});
  EXPECT_EQ(loader().mainMenuCounter, 1);
}

// A is empty and C throws, so B and D are not tried although they are ready. The error reaches the
// placement, which logs it under its own name and leaves its counter at 0, so the same step comes
// up again next time.
TEST_F(AdsTest, ANetworkFailingInTheMiddleOfTheChainEndsIt) {
  LoadAdvertising();
  ads().SetReady(kA, kI, false);
  ads().FailNextCall(kC);
  loader().MainMenu_Ads();
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(loader().mainMenuCounter, 0);
  EXPECT_EQ(LinesWith("AdsLoader.MainMenu_Ads failed: NetworkC").size(), 1u);
}

}  // namespace
}  // namespace curbside::testing
