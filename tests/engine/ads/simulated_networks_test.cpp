// The simulated networks: readiness, videos on unscaled time, the events a
// video's outcome raises on each network, failures, subscriptions, and the
// cards a window shows.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ads/ad_card_layer.h"
#include "engine/ads/simulated_networks.h"
#include "engine/system/application_config.h"
#include "support/test_world.h"

namespace curbside::testing {
namespace {

using detail::AdKind;
using detail::AdNetwork;
using detail::SimulatedAds;
using detail::VideoOutcome;

// What each network's listener heard.
struct Heard {
  int networkA = 0;
  // Messages in the order they arrived, so a test can also check that the reward comes before the
  // hidden event.
  std::vector<std::string> networkB;
  int networkC = 0;
  std::vector<std::pair<std::string, NetworkD::ShowResult>> networkD;
};

// Starts all four networks from a reset state and listens to each one, so that a test can show an
// ad and read the result from heard. The simulated ads are one shared object, hence the reset on
// both sides of a test.
class SimulatedNetworksTest : public ::testing::Test {
 protected:
  SimulatedNetworksTest() {
    ads().Reset();
    detail::ApplicationConfig config;
    config.simulatedPlatform = RuntimePlatform::Android;
    detail::ConfigureApplication(config);
    NetworkA::Initialize("a");
    NetworkB::InitializeSdk("b");
    // Network C passes rewards to its listener only with this on; without it heard.networkC would
    // stay 0.
    NetworkC::SetClientSideCallbacks(true);
    NetworkC::Init("c");
    NetworkD::Initialize("d");
    // The returned subscription has to be kept: it ends with its holder, so a discarded one would
    // stop listening at once.
    subscriptions_.push_back(
        NetworkA::OnRewarded([this](double, const std::string&) { ++heard.networkA; }));
    subscriptions_.push_back(NetworkB::OnEvent(
        [this](const std::string& message) { heard.networkB.push_back(message); }));
    subscriptions_.push_back(NetworkC::OnRewardedVideoRewarded([this] { ++heard.networkC; }));
    subscriptions_.push_back(
        NetworkD::OnShowResult([this](const std::string& placement, NetworkD::ShowResult result) {
          heard.networkD.emplace_back(placement, result);
        }));
  }
  ~SimulatedNetworksTest() override { ads().Reset(); }

  static SimulatedAds& ads() { return SimulatedAds::Get(); }

  // Each network has its own call for a rewarded video; NetworkD alone picks it by placement name.
  static void ShowRewarded(AdNetwork network) {
    switch (network) {
      case AdNetwork::A:
        return NetworkA::ShowRewardedVideo();
      case AdNetwork::B:
        return NetworkB::ShowRewardedInterstitial();
      case AdNetwork::C:
        return NetworkC::ShowRewardedVideo();
      case AdNetwork::D:
        return NetworkD::Show("rewardedVideo");
    }
  }

  TestWorld world;
  Heard heard;

 private:
  // Declared last and so destroyed first: the listeners write into heard and must be gone before
  // it is.
  std::vector<AdSubscription> subscriptions_;
};

// The reset undoes the starts made by the fixture's constructor. Showing on a network that is not
// started is silently ignored, not an error.
TEST_F(SimulatedNetworksTest, ANetworkNeverStartedHasNothingAndShowsNothing) {
  ads().Reset();
  EXPECT_FALSE(NetworkA::IsInterstitialLoaded());
  EXPECT_FALSE(NetworkC::IsRewardedVideoAvailable());
  EXPECT_FALSE(NetworkD::IsReady("video"));
  NetworkB::ShowInterstitial();
  EXPECT_TRUE(ads().showings().empty());
}

// Showing an interstitial does not use it up, and requesting one does not bring back readiness
// that was switched off. Each kind has its own flag, so the rewarded video stays loaded. Asking
// about an unknown placement answers false, while showing one throws.
TEST_F(SimulatedNetworksTest, ReadinessStandsUntilChanged) {
  EXPECT_TRUE(NetworkA::IsInterstitialLoaded());
  NetworkA::ShowInterstitial();
  EXPECT_TRUE(NetworkA::IsInterstitialLoaded());
  ads().SetReady(AdNetwork::A, AdKind::Interstitial, false);
  NetworkA::RequestInterstitial("unit");
  EXPECT_FALSE(NetworkA::IsInterstitialLoaded());
  EXPECT_TRUE(NetworkA::IsRewardedVideoLoaded());
  EXPECT_FALSE(NetworkD::IsReady("unknownPlacement"));
}

TEST_F(SimulatedNetworksTest, ARewardedVideoRunsItsLengthInRealTimeEvenWhenTheGameIsPaused) {
  // On scaled time the 1.5 seconds stepped below would move the video by about 0.0015 s and the
  // reward would never come.
  Time::SetTimeScale(0.001f);
  world.Step();
  NetworkC::ShowRewardedVideo();
  // Stops half a second short of the end; the next full second then passes the end by half a
  // second.
  world.StepSeconds(SimulatedAds::kVideoSeconds - 0.5f);
  EXPECT_EQ(heard.networkC, 0);
  world.StepSeconds(1.0f);
  EXPECT_EQ(heard.networkC, 1);
  // With no cards shown the finished video goes away by itself; CardTest covers the case where it
  // waits for a press.
  EXPECT_TRUE(ads().showings().empty());
}

// One row of the outcome table: the network and outcome to play, then what each of the four
// listeners must have heard. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct OutcomeCase {
  const char* name;
  AdNetwork network;
  VideoOutcome outcome;
  int networkA;
  std::vector<std::string> networkB;
  int networkC;
  std::vector<std::pair<std::string, NetworkD::ShowResult>> networkD;
};

// A and C speak up only for a watched video. B sends a message for the outcome and then
// HIDDENREWARDED in each case, and D reports a result for each outcome.
const OutcomeCase kOutcomes[] = {
    {"AWatched", AdNetwork::A, VideoOutcome::Watched, 1, {}, 0, {}},
    {"AClosed", AdNetwork::A, VideoOutcome::Closed, 0, {}, 0, {}},
    {"BWatched",
     AdNetwork::B,
     VideoOutcome::Watched,
     0,
     {"REWARDAPPROVEDINFO|10|coins", "HIDDENREWARDED"},
     0,
     {}},
    {"BClosed",
     AdNetwork::B,
     VideoOutcome::Closed,
     0,
     {"USERCLOSEDEARLY", "HIDDENREWARDED"},
     0,
     {}},
    {"BFailed", AdNetwork::B, VideoOutcome::Failed, 0, {"REWARDREJECTED", "HIDDENREWARDED"}, 0, {}},
    {"CWatched", AdNetwork::C, VideoOutcome::Watched, 0, {}, 1, {}},
    {"CFailed", AdNetwork::C, VideoOutcome::Failed, 0, {}, 0, {}},
    {"DWatched",
     AdNetwork::D,
     VideoOutcome::Watched,
     0,
     {},
     0,
     {{"rewardedVideo", NetworkD::ShowResult::Finished}}},
    {"DClosed",
     AdNetwork::D,
     VideoOutcome::Closed,
     0,
     {},
     0,
     {{"rewardedVideo", NetworkD::ShowResult::Skipped}}},
    {"DFailed",
     AdNetwork::D,
     VideoOutcome::Failed,
     0,
     {},
     0,
     {{"rewardedVideo", NetworkD::ShowResult::Failed}}},
};

class OutcomeTest : public SimulatedNetworksTest,
                    public ::testing::WithParamInterface<OutcomeCase> {};

// FinishVideo ends the video without stepping any time. All four listeners are compared, so an
// event raised on the wrong network fails too. The second FinishVideo returns false because
// nothing is playing any more.
TEST_P(OutcomeTest, TheOutcomeDecidesWhatTheNetworkReports) {
  const OutcomeCase& expected = GetParam();
  ads().SetOutcome(expected.network, expected.outcome);
  ShowRewarded(expected.network);
  ASSERT_TRUE(ads().FinishVideo());
  EXPECT_EQ(heard.networkA, expected.networkA);
  EXPECT_EQ(heard.networkB, expected.networkB);
  EXPECT_EQ(heard.networkC, expected.networkC);
  EXPECT_EQ(heard.networkD, expected.networkD);
  EXPECT_FALSE(ads().FinishVideo());
}

// The lambda puts the row's name in place of the index, so a failure reads as OutcomeTest with
// AWatched, not with 0.
INSTANTIATE_TEST_SUITE_P(Outcomes, OutcomeTest, ::testing::ValuesIn(kOutcomes),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SimulatedNetworksTest, NetworkCKeepsRewardsToItselfWithoutClientSideCallbacks) {
  NetworkC::SetClientSideCallbacks(false);
  NetworkC::ShowRewardedVideo();
  ASSERT_TRUE(ads().FinishVideo());
  EXPECT_EQ(heard.networkC, 0);
}

// The plain video reports Finished after a single frame, as no card holds it open. The rewarded
// one has nothing to show and reports Failed from within Show, with no frame in between. A
// placement that does not exist is the caller's mistake and throws.
TEST_F(SimulatedNetworksTest, AFinishedPlainVideoAndAnEmptyPlacementReportTheirResults) {
  NetworkD::Show("video");
  world.Step();
  ads().SetReady(AdNetwork::D, AdKind::Rewarded, false);
  NetworkD::Show("rewardedVideo");
  const decltype(heard.networkD) expected = {{"video", NetworkD::ShowResult::Finished},
                                             {"rewardedVideo", NetworkD::ShowResult::Failed}};
  EXPECT_EQ(heard.networkD, expected);
  EXPECT_THROW(NetworkD::Show("elsewhere"), AdNetworkError);
}

// The failure belongs to one network: the call to A neither throws nor uses it up. The next call
// to B takes it, and the one after that works again.
TEST_F(SimulatedNetworksTest, AFailureIsThrownByTheNextCallOnly) {
  ads().FailNextCall(AdNetwork::B);
  EXPECT_TRUE(NetworkA::IsInterstitialLoaded());
  EXPECT_THROW(NetworkB::HasPreloadedInterstitial(), AdNetworkError);
  EXPECT_TRUE(NetworkB::HasPreloadedInterstitial());
}

// The fixture has already started network C, so the reset is needed before the refused Init can be
// seen to leave it uninitialized.
TEST_F(SimulatedNetworksTest, StartingNeedsAnId) {
  ads().Reset();
  EXPECT_THROW(NetworkC::Init(""), AdNetworkError);
  EXPECT_FALSE(NetworkC::IsInitialized());
}

TEST_F(SimulatedNetworksTest, SubscriptionsEndWithTheirHolder) {
  int late = 0;
  {
    // Both listeners hear the first reward; after the scope ends only the fixture's hears the
    // second, which gives late 1 and heard.networkC 2.
    AdSubscription scoped = NetworkC::OnRewardedVideoRewarded([&late] { ++late; });
    ads().RaiseReward(AdNetwork::C);
  }
  ads().RaiseReward(AdNetwork::C);
  EXPECT_EQ(late, 1);
  EXPECT_EQ(heard.networkC, 2);
}

TEST_F(SimulatedNetworksTest, ASubscriptionFromBeforeAResetLeavesNewListenersAlone) {
  AdSubscription stale = NetworkC::OnRewardedVideoRewarded([] {});
  ads().Reset();
  NetworkC::SetClientSideCallbacks(true);
  int calls = 0;
  AdSubscription fresh = NetworkC::OnRewardedVideoRewarded([&calls] { ++calls; });
  // Disconnected after the new listener is in place, as a handle from before the reset could
  // otherwise match the newcomer and remove it.
  stale.Disconnect();
  ads().RaiseReward(AdNetwork::C);
  EXPECT_EQ(calls, 1);
}

// The exception must stay inside RaiseReward, and the fixture's listener still hears the reward
// exactly once.
TEST_F(SimulatedNetworksTest, AListenerThatThrowsDoesNotStopTheOthers) {
  AdSubscription throwing =
      NetworkC::OnRewardedVideoRewarded([] { throw std::runtime_error("x"); });
  EXPECT_NO_THROW(ads().RaiseReward(AdNetwork::C));
  EXPECT_EQ(heard.networkC, 1);
}

// Runs with cards on, where an ad stays up until the player closes it. The base constructor runs
// first, so its reset comes before cards are switched on.
class CardTest : public SimulatedNetworksTest {
 protected:
  CardTest() { ads().SetCardsShown(true); }

  // Draws the card into a fresh list of the screen's size and looks for the text within any text
  // item, so callers need only a part of a label.
  static bool CardTextContains(const std::string& text) {
    detail::DrawList list;
    list.screenWidth = Screen::width();
    list.screenHeight = Screen::height();
    detail::AdCardLayer().Draw(list);
    return std::any_of(list.items.begin(), list.items.end(), [&text](const detail::DrawItem& item) {
      return item.kind == detail::DrawItem::Kind::Text &&
             item.text.text.find(text) != std::string::npos;
    });
  }
  // Asks the layer for the rectangle, so the tests follow the button if its layout changes.
  static Rect CloseButton() {
    return detail::AdCardLayer::CloseButton(Screen::width(), Screen::height());
  }
  static glm::vec2 Middle() {
    return {static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2};
  }
};

// Ten seconds do not close the card, and the network reports nothing until it is closed. A press
// anywhere closes an interstitial. HandlePress returns true when the card took the press.
TEST_F(CardTest, AnInterstitialWaitsForThePlayerAndNamesItsNetwork) {
  NetworkD::Show("video");
  world.StepSeconds(10.0f);
  ASSERT_EQ(ads().showings().size(), 1u);
  EXPECT_TRUE(CardTextContains("NetworkD"));
  EXPECT_TRUE(heard.networkD.empty());

  detail::AdCardLayer layer;
  EXPECT_TRUE(layer.HandlePress(Middle()));
  EXPECT_TRUE(ads().showings().empty());
  EXPECT_EQ(heard.networkD.size(), 1u);
  EXPECT_FALSE(layer.HandlePress(Middle())) << "with no card the press goes to the game";
}

TEST_F(CardTest, ARewardedVideoClosedBeforeTheEndPaysNothing) {
  NetworkC::ShowRewardedVideo();
  world.StepSeconds(1.5f);
  EXPECT_TRUE(CardTextContains("Reward in 4 s"));
  detail::AdCardLayer layer;
  // The card takes this press although it closes nothing, so the game beneath never gets it.
  EXPECT_TRUE(layer.HandlePress(Middle()));
  EXPECT_EQ(ads().showings().size(), 1u) << "only the close button ends a playing video";
  const Rect close = CloseButton();
  EXPECT_TRUE(layer.HandlePress({close.x + close.width / 2, close.y + close.height / 2}));
  EXPECT_TRUE(ads().showings().empty());
  EXPECT_EQ(heard.networkC, 0);
}

// The reward is paid when the video ends, not when the card closes: the count is already 1 before
// the press and still 1 after it. From then on a press anywhere closes the card, not just one on
// the button.
TEST_F(CardTest, AVideoWatchedToTheEndPaysThenWaitsToBeClosed) {
  NetworkA::ShowRewardedVideo();
  world.StepSeconds(SimulatedAds::kVideoSeconds + 0.5f);
  EXPECT_EQ(heard.networkA, 1);
  ASSERT_EQ(ads().showings().size(), 1u);
  EXPECT_TRUE(CardTextContains("Reward earned"));
  detail::AdCardLayer().HandlePress(Middle());
  EXPECT_TRUE(ads().showings().empty());
  EXPECT_EQ(heard.networkA, 1);
}

}  // namespace
}  // namespace curbside::testing
