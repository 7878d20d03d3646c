// The "ads" verb of scenario scripts.
#include <gtest/gtest.h>

#include "engine/ads/simulated_networks.h"
#include "engine/app/runtime.h"
#include "engine/script/script_runner.h"
#include "engine/system/application_config.h"
#include "support/test_world.h"

namespace curbside::testing {
namespace {

using detail::AdKind;
using detail::AdNetwork;
using detail::SimulatedAds;

class AdsScriptTest : public ::testing::Test {
 protected:
  // The simulated networks are shared by the whole process, so they are reset before and after
  // each test. The members are already built when this body runs, so the Android setting is
  // applied after the world exists.
  AdsScriptTest() {
    SimulatedAds::Get().Reset();
    detail::ApplicationConfig config;
    config.simulatedPlatform = RuntimePlatform::Android;
    detail::ConfigureApplication(config);
  }
  ~AdsScriptTest() override { SimulatedAds::Get().Reset(); }

  void Run(const std::string& line) { runner.RunLine(line); }
  static const SimulatedAds::Network& network(AdNetwork which) {
    return SimulatedAds::Get().network(which);
  }

  TestWorld world;
  // Declared after the world because it takes the world's runtime, and members are built in order
  // of declaration. The callback drops the text it is given.
  detail::ScriptRunner runner{world.runtime(), [](const std::string&) {}};
};

TEST_F(AdsScriptTest, SetsReadinessPerNetworkAndKind) {
  Run("ads NetworkC interstitial notready");
  Run("ads NetworkD rewardedVideo notready");
  Run("ads NetworkA rewarded notready");
  // Slot 0 follows interstitial and slot 1 follows rewarded video, which the script may call
  // either "rewarded" or "rewardedVideo".
  EXPECT_FALSE(network(AdNetwork::C).ready[0]);
  EXPECT_TRUE(network(AdNetwork::C).ready[1]);
  EXPECT_FALSE(network(AdNetwork::D).ready[1]);
  EXPECT_FALSE(network(AdNetwork::A).ready[1]);
  Run("ads all ready");
  for (AdNetwork which : {AdNetwork::A, AdNetwork::B, AdNetwork::C, AdNetwork::D}) {
    EXPECT_TRUE(network(which).ready[0] && network(which).ready[1]);
  }
}

TEST_F(AdsScriptTest, SetsOutcomesAndFailures) {
  Run("ads NetworkB rewarded outcome closed");
  Run("ads NetworkC fail");
  EXPECT_EQ(network(AdNetwork::B).outcome, detail::VideoOutcome::Closed);
  EXPECT_THROW(NetworkC::IsInitialized(), AdNetworkError);
}

TEST_F(AdsScriptTest, FinishesTheVideoOnScreen) {
  NetworkA::Initialize("a");
  int rewards = 0;
  AdSubscription listening =
      NetworkA::OnRewarded([&rewards](double, const std::string&) { ++rewards; });
  // With no video showing there is nothing to finish, and the script must say so. Only the second
  // finish, after the show call, pays a reward.
  EXPECT_THROW(Run("ads finish"), detail::ScriptError);
  NetworkA::ShowRewardedVideo();
  Run("ads finish");
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdsScriptTest, CountsTheAdvertisementsShown) {
  NetworkC::Init("c");
  Run("ads expect shown 0");
  NetworkC::ShowInterstitial();
  NetworkC::ShowRewardedVideo();
  Run("ads expect shown 2");
  // Both kinds count towards one total, so one interstitial and one rewarded video make 2, and the
  // comparison is for equality, not for a minimum.
  EXPECT_THROW(Run("ads expect shown 1"), detail::ScriptError);
  EXPECT_THROW(Run("ads expect shown two"), detail::ScriptError);
}

TEST_F(AdsScriptTest, RejectsWhatItDoesNotKnow) {
  // The lines go wrong at different words: a missing argument, an unknown network, kind, state or
  // outcome, an outcome for an interstitial, and unknown verbs.
  for (const char* line :
       {"ads", "ads NetworkE fail", "ads NetworkA video ready", "ads NetworkA interstitial maybe",
        "ads NetworkC rewarded outcome late", "ads NetworkC interstitial outcome watched",
        "ads NetworkA message \"x\"", "ads close"}) {
    EXPECT_THROW(Run(line), detail::ScriptError) << line;
  }
}

}  // namespace
}  // namespace curbside::testing
