// FreeCash and GiveReward across the four networks' reward events: one
// request pays 100 at most once, whichever network reports and however often.
#include <gtest/gtest.h>

#include <limits>

#include "game/ads/ads_test_support.h"
#include "game/ads/network_d_adapter.h"
#include "game/ads/on_rewarded_complete.h"

namespace curbside::testing {
namespace {

using detail::AdKind;
using detail::AdNetwork;
using detail::VideoOutcome;

// Follows a free-cash request from the mark it leaves in the preference store to the payment.
// FreeCash sets the mark and starts the rewarded chain; a network's reward event then leads to
// GiveReward, which pays 100 if the mark is 1 and clears it. Because the mark is stored and is not
// a count, it outlives a scene load, and repeated requests or events do not add up. The tests read
// the stored balance and mark after each stage, using simulated networks that end videos on
// demand.
int Balance() {
  return PreferenceStore::GetInt("TotalEarning");
}
// 1 while a request waits for its reward, 0 once it is paid or when none was made.
int Mark() {
  return PreferenceStore::GetInt("FreeCash");
}

struct RewardCase {
  const char* name;
  AdNetwork network;
  // The complete log line, since it is compared for equality; D words its line differently from
  // the others.
  const char* shown;
};

const RewardCase kRewardCases[] = {
    {"NetworkA", AdNetwork::A, "NetworkA rewarded shown"},
    {"NetworkB", AdNetwork::B, "NetworkB rewarded shown"},
    {"NetworkC", AdNetwork::C, "NetworkC rewarded shown"},
    {"NetworkD", AdNetwork::D, "NetworkD rewardedVideo shown"},
};

class RewardTest : public AdsTest, public ::testing::WithParamInterface<RewardCase> {
 protected:
  // Only the case's network has a rewarded video.
  void OnlyThisNetworkReady() {
    // FreeCash enters the chain at A, so emptying the other three makes it fall through to the
    // network under test.
    for (AdNetwork network : kNetworks) {
      ads().SetReady(network, AdKind::Rewarded, network == GetParam().network);
    }
  }
};

TEST_P(RewardTest, AVideoWatchedToTheEndPaysOnce) {
  LoadAdvertising();
  PreferenceStore::SetInt("TotalEarning", 250);
  OnlyThisNetworkReady();
  loader().FreeCash();
  EXPECT_EQ(Mark(), 1);
  EXPECT_EQ(Shown(), std::vector<std::string>{GetParam().shown});
  EXPECT_EQ(Balance(), 250) << "nothing is paid before the video ends";

  ASSERT_TRUE(ads().FinishVideo());
  EXPECT_EQ(Balance(), 350);
  EXPECT_EQ(Mark(), 0);

  // The payment set the mark back to 0, so this event finds nothing to pay and the balance stays
  // at 250 + 100 = 350.
  ads().RaiseReward(GetParam().network);
  EXPECT_EQ(Balance(), 350) << "a second event for the same video pays nothing";
}

TEST_P(RewardTest, AVideoClosedEarlyOrFailedPaysNothingAndKeepsTheMark) {
  LoadAdvertising();
  OnlyThisNetworkReady();
  // The second round begins with the mark still at 1 from the first. Requesting again leaves it at
  // 1 rather than 2, which matters because a mark of 2 would not pay.
  for (VideoOutcome outcome : {VideoOutcome::Closed, VideoOutcome::Failed}) {
    ads().SetOutcome(GetParam().network, outcome);
    loader().FreeCash();
    ASSERT_TRUE(ads().FinishVideo());
    EXPECT_EQ(Balance(), 0);
    EXPECT_EQ(Mark(), 1);
  }
}

TEST_P(RewardTest, AMarkLeftFromAnAbandonedRequestPaysOnALaterVideo) {
  LoadAdvertising();
  ads().SetOutcome(AdNetwork::A, VideoOutcome::Closed);
  loader().FreeCash();  // NetworkA, closed early
  ASSERT_TRUE(ads().FinishVideo());
  // The scene change shows that the mark lives in the preference store and not in the scene.
  world.LoadSceneText("Level", R"({"objects": []})");
  world.Step();

  OnlyThisNetworkReady();
  // A was told to close early above. Without this, the NetworkA case would close its second video
  // early too and pay nothing.
  ads().SetOutcome(AdNetwork::A, VideoOutcome::Watched);
  loader().ShowNetworkARewarded();  // a video that did not mark anything itself
  ASSERT_TRUE(ads().FinishVideo());
  EXPECT_EQ(Balance(), 100);
  EXPECT_EQ(Mark(), 0);
}

INSTANTIATE_TEST_SUITE_P(Networks, RewardTest, ::testing::ValuesIn(kRewardCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Both requests write the same mark of 1. The first finished video pays 100 and clears it, so the
// second finds 0.
TEST_F(AdsTest, TwoRequestsAndTheirVideosPayOnce) {
  LoadAdvertising();
  loader().FreeCash();
  loader().FreeCash();
  ASSERT_TRUE(ads().FinishVideo());
  ASSERT_TRUE(ads().FinishVideo());
  EXPECT_EQ(Balance(), 100);
}

TEST_F(AdsTest, NetworkDPaysOnlyForAFinishedRewardedVideo) {
  LoadAdvertising();
  const struct {
    const char* placement;
    NetworkD::ShowResult result;
    int paid;
  } cases[] = {
      {"video", NetworkD::ShowResult::Finished, 0},
      {"rewardedVideo", NetworkD::ShowResult::Skipped, 0},
      {"rewardedVideo", NetworkD::ShowResult::Failed, 0},
      {"rewardedVideo", NetworkD::ShowResult::Finished, 100},
  };
  // Balance and mark are set afresh for each entry, so a payment can come from that entry's result
  // alone. Both conditions are needed: the rewarded placement and a finished video.
  for (const auto& entry : cases) {
    PreferenceStore::SetInt("TotalEarning", 0);
    PreferenceStore::SetInt("FreeCash", 1);
    ads().RaiseNetworkDResult(entry.placement, entry.result);
    EXPECT_EQ(Balance(), entry.paid) << entry.placement << " " << static_cast<int>(entry.result);
  }
}

// Same rule through the real path: the simulated network reports the end of a plain video, and the
// mark stays for a rewarded one.
TEST_F(AdsTest, APlainNetworkDVideoThatFinishesPaysNothing) {
  LoadAdvertising();
  PreferenceStore::SetInt("FreeCash", 1);
  loader().ShowNetworkDVideo();
  world.Step();  // the video ends and reports "finished"
  EXPECT_EQ(LinesWith("NetworkD video shown").size(), 1u);
  EXPECT_EQ(Balance(), 0);
  EXPECT_EQ(Mark(), 1);
}

TEST_F(AdsTest, NetworkBPaysOnlyWhileOnlineAndThenLoadsANewVideo) {
  LoadAdvertising();
  for (AdNetwork network : kNetworks) {
    ads().SetReady(network, AdKind::Rewarded, network == AdNetwork::B);
  }
  loader().FreeCash();
  // The connection drops between the request and the end of the video, so the reward is held back
  // and the mark kept. The later event, raised online, pays it.
  SetPlatform(RuntimePlatform::Android, false);
  ASSERT_TRUE(ads().FinishVideo());
  EXPECT_EQ(Balance(), 0);
  EXPECT_EQ(Mark(), 1);

  SetPlatform(RuntimePlatform::Android, true);
  // Read after the offline attempt, so the one extra load belongs to the event that paid.
  const int loads = ads().network(AdNetwork::B).requests[static_cast<int>(AdKind::Rewarded)];
  ads().RaiseReward(AdNetwork::B);
  EXPECT_EQ(Balance(), 100);
  EXPECT_EQ(ads().network(AdNetwork::B).requests[static_cast<int>(AdKind::Rewarded)], loads + 1);
  // The log speaks of 10 coins while the balance rose by 100: the amount in B's event does not set
  // the payment.
  EXPECT_EQ(LinesWith("Rewarded 10 coins").size(), 1u);
}

TEST_F(AdsTest, FreeCashSwitchedOffRemotelyDoesNothing) {
  LoadAdvertising();
  detail::ForceRemoteSetting("AdsStatus", false);
  loader().FreeCash();
  EXPECT_EQ(Mark(), 0);
  EXPECT_TRUE(Shown().empty());
}

// The mark is set before the chain looks for a video, so it stays at 1 even though nothing could
// be shown. With the remote switch off, the request stops before that point.
TEST_F(AdsTest, WithoutAnyVideoTheToastSaysSoAndTheMarkStays) {
  LoadAdvertising();
  SetAllReady(false);
  loader().FreeCash();
  EXPECT_EQ(detail::ToastLayer::Get().message(), "Sorry! No Video Available");
  EXPECT_EQ(Mark(), 1);
}

TEST_F(AdsTest, AFailingNetworkInFreeCashIsLoggedAndKeepsTheMark) {
  LoadAdvertising();
  ads().FailNextCall(AdNetwork::A);
  loader().FreeCash();
  EXPECT_EQ(LinesWith("AdsLoader.FreeCash failed: NetworkA").size(), 1u);
  EXPECT_EQ(Mark(), 1);
  EXPECT_TRUE(Shown().empty());
}

// Other values are neither paid nor tidied up: they stay in the store as they were.
TEST_F(AdsTest, OnlyAMarkOfExactlyOnePays) {
  LoadAdvertising();
  for (int mark : {0, 2, -1}) {
    PreferenceStore::SetInt("FreeCash", mark);
    OnRewardedComplete::instance->GiveReward();
    EXPECT_EQ(Balance(), 0) << mark;
    EXPECT_EQ(Mark(), mark);
  }
}

TEST_F(AdsTest, TheBalanceStopsAtTheLargestStoredNumber) {
  LoadAdvertising();
  // 50 below the limit, so adding 100 would pass it by 50. The balance is held at the maximum
  // instead of overflowing.
  PreferenceStore::SetInt("TotalEarning", std::numeric_limits<std::int32_t>::max() - 50);
  PreferenceStore::SetInt("FreeCash", 1);
  OnRewardedComplete::instance->GiveReward();
  EXPECT_EQ(Balance(), std::numeric_limits<std::int32_t>::max());
}

// Nothing was loaded, so no receiver exists. The result is handed straight to the adapter, which
// must log the loss instead of failing.
TEST_F(AdsTest, ARewardWithoutAReceiverIsLoggedNotPaid) {
  PreferenceStore::SetInt("FreeCash", 1);
  NetworkDAdapter::HandleShowResult("rewardedVideo", NetworkD::ShowResult::Finished);
  EXPECT_EQ(Balance(), 0);
  EXPECT_EQ(LinesWith("no OnRewardedComplete is running").size(), 1u);
}

TEST_F(AdsTest, ASecondReceiverGoesAndTheFirstKeepsPaying) {
  LoadAdvertising();
  OnRewardedComplete* first = OnRewardedComplete::instance.get();
  GameObject* copy = world.CreateRoot("Copy");
  copy->AddComponent<OnRewardedComplete>();
  world.Step();
  EXPECT_EQ(OnRewardedComplete::instance.get(), first);
  // The whole object goes, not just the extra component. A balance of 100 rather than 200 below
  // confirms that one receiver answered.
  EXPECT_EQ(GameObject::Find("Copy"), nullptr);
  PreferenceStore::SetInt("FreeCash", 1);
  detail::SimulatedAds::Get().RaiseReward(detail::AdNetwork::C);
  EXPECT_EQ(Balance(), 100);
}

}  // namespace
}  // namespace curbside::testing
