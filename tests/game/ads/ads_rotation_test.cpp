// The seven placements' rotations, the remote switch, platforms without
// advertising, failing networks and the manager's lifecycle.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/store/remote_settings.h"
#include "game/ads/ad_ids.h"
#include "game/ads/ads_test_support.h"
#include "game/ads/on_rewarded_complete.h"
#include "game/ads/pause_menu_script.h"

namespace curbside::testing {
namespace {

using detail::AdKind;
using detail::AdNetwork;

// Shown() returns whole log lines, so these must match the complete line a network logs, not just
// part of it.
const std::string A = "NetworkA interstitial shown";
const std::string B = "NetworkB interstitial shown";
const std::string C = "NetworkC interstitial shown";
const std::string D = "NetworkD video shown";

// One row drives one placement through member pointers, so the same test bodies serve every
// rotation. The method and the counter in a row must belong to the same placement.
struct RotationCase {
  const char* name;
  void (AdsLoader::*placement)();
  int AdsLoader::*counter;
  // steps[n] is the line expected when the counter stands at n before the call.
  std::vector<std::string> steps;  // steps 0 to 3
};

// Each row names every network once. No row starts with D, and the failing-network test relies on
// that when it picks the network to fail.
const RotationCase kRotations[] = {
    {"MainMenu", &AdsLoader::MainMenu_Ads, &AdsLoader::mainMenuCounter, {A, B, C, D}},
    {"PauseMenu", &AdsLoader::PauseMenuAds, &AdsLoader::pauseCounter, {A, C, B, D}},
    {"PauseRestart", &AdsLoader::Pause_RestartAds, &AdsLoader::pauseRestartCounter, {B, C, A, D}},
    {"PauseHome", &AdsLoader::Pause_HomeAds, &AdsLoader::pauseHomeCounter, {A, B, C, D}},
    {"GameOverHome", &AdsLoader::GameOver_HomeAds, &AdsLoader::GOhomeCounter, {C, B, A, D}},
    {"GameOverNext", &AdsLoader::GameOver_NextAds, &AdsLoader::GONextCounter, {A, C, D, B}},
    {"GameOverRestart",
     &AdsLoader::GameOver_RestartAds,
     &AdsLoader::GOrestartCounter,
     {B, A, D, C}},
};

class RotationTest : public AdsTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(RotationTest, WalksItsFourStepsThenStartsOver) {
  LoadAdvertising();
  const RotationCase& rotation = GetParam();
  // The counter after each call: the fourth call, made at step 3, wraps it to 0, so the fifth
  // shows steps[4 % 4], the first step again, and leaves 1.
  const std::vector<int> counters = {1, 2, 3, 0, 1};
  for (int call = 0; call < 5; ++call) {
    (loader().*rotation.placement)();
    // TakeShown() sets a new log mark, so each pass sees only its own call's line, and a second
    // advertisement in one call would fail the comparison.
    EXPECT_EQ(TakeShown(), std::vector<std::string>{rotation.steps[call % 4]}) << "call " << call;
    EXPECT_EQ(loader().*rotation.counter, counters[call]) << "call " << call;
  }
}

TEST_P(RotationTest, SwitchedOffRemotelyShowsNothingAndResumesAtStepZero) {
  LoadAdvertising();
  const RotationCase& rotation = GetParam();
  detail::ForceRemoteSetting("AdsStatus", false);
  // Ten is not a multiple of four: a counter that still advanced would end at 2 and could not pass
  // for an untouched 0.
  for (int call = 0; call < 10; ++call) (loader().*rotation.placement)();
  EXPECT_EQ(loader().*rotation.counter, 0);
  EXPECT_TRUE(TakeShown().empty());

  detail::ForceRemoteSetting("AdsStatus", true);
  (loader().*rotation.placement)();
  EXPECT_EQ(TakeShown(), std::vector<std::string>{rotation.steps[0]});
}

TEST_P(RotationTest, OffThePhoneAdvancesWithoutShowing) {
  LoadAdvertising();
  SetPlatform(RuntimePlatform::LinuxPlayer, true);
  const RotationCase& rotation = GetParam();
  // Three calls stop just short of the wrap. A fourth would bring the counter back to 0, which
  // looks the same as never advancing.
  for (int call = 0; call < 3; ++call) (loader().*rotation.placement)();
  EXPECT_EQ(loader().*rotation.counter, 3);
  EXPECT_TRUE(TakeShown().empty());
}

TEST_P(RotationTest, AFailingNetworkLeavesTheCounterForTheNextTry) {
  LoadAdvertising();
  const RotationCase& rotation = GetParam();
  // Fails the network that step 0 will use. The last branch can assume C because no rotation
  // begins with D.
  ads().FailNextCall(rotation.steps[0] == A   ? AdNetwork::A
                     : rotation.steps[0] == B ? AdNetwork::B
                                              : AdNetwork::C);
  (loader().*rotation.placement)();
  EXPECT_EQ(loader().*rotation.counter, 0);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(LinesWith("failed: ").size(), 1u);

  (loader().*rotation.placement)();
  // Shown() leaves the mark where it was, so this covers both calls: the failed one added nothing
  // and the retry showed step 0, not step 1.
  EXPECT_EQ(Shown(), std::vector<std::string>{rotation.steps[0]});
  EXPECT_EQ(loader().*rotation.counter, 1);
}

// The row's name becomes the test's suffix, so names must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Placements, RotationTest, ::testing::ValuesIn(kRotations),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AdsTest, ACounterOutsideItsStepsDoesNothing) {
  LoadAdvertising();
  // The steps run from 0 to 3. A value beyond them is neither wrapped nor reset, and nothing is
  // shown.
  loader().GONextCounter = 7;
  loader().GameOver_NextAds();
  EXPECT_EQ(loader().GONextCounter, 7);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(AdsTest, CountersAreIndependent) {
  LoadAdvertising();
  loader().PauseMenuAds();
  loader().PauseMenuAds();
  loader().Pause_RestartAds();
  // The restart placement gives B, its own step 0. With a counter shared with the pause menu it
  // would stand at step 2 and give A.
  EXPECT_EQ(TakeShown(), (std::vector<std::string>{A, C, B}));
  EXPECT_EQ(loader().pauseCounter, 2);
  EXPECT_EQ(loader().pauseRestartCounter, 1);
  EXPECT_EQ(loader().mainMenuCounter, 0);
}

TEST_F(AdsTest, AFailedPlacementStillLetsTheScreenMoveOn) {
  // An empty scene registered under the name the home button loads, so the test needs nothing from
  // the real menu.
  detail::AssetCatalog::Get().AddSceneText("Main Menu", R"({"objects": []})");
  LoadAdvertising(R"({"name": "PauseMenu", "components": [{"type": "PauseMenuScript"}]})");
  ads().FailNextCall(AdNetwork::A);
  GameObject::Find("PauseMenu")->GetComponent<PauseMenuScript>()->PauseMenu_HomePlay();
  world.Step();
  EXPECT_EQ(SceneManager::activeSceneName(), "Main Menu");
  EXPECT_EQ(LinesWith("AdsLoader.Pause_HomeAds failed: ").size(), 1u);
  EXPECT_EQ(loader().pauseHomeCounter, 0);
}

TEST_F(AdsTest, TheManagerOutlivesSceneLoadsAndASecondCopyGoes) {
  LoadAdvertising();
  AdsLoader* first = AdsLoader::instance.get();
  // Moves the counter to 1 so that the surviving manager can be told from a fresh one, which
  // starts at 0.
  loader().MainMenu_Ads();
  world.LoadSceneText("Next", R"({"objects": [{"prefab": "Advertising"}]})");
  world.Step();
  EXPECT_EQ(AdsLoader::instance.get(), first);
  EXPECT_EQ(loader().mainMenuCounter, 1);
  EXPECT_NE(AdIds::_instance, nullptr);
  EXPECT_NE(OnRewardedComplete::instance, nullptr);
  int copies = 0;
  // The comparison adds 1 for each root of that name, so a leftover second copy would give 2.
  for (GameObject* root : detail::World::Get().AllRoots()) copies += root->name == "Advertising";
  EXPECT_EQ(copies, 1);
}

TEST_F(AdsTest, AManagerStartsAtStepZeroAndKeepsTheScreenAwake) {
  // Starts from another setting, so the NeverSleep expected below can only come from the manager
  // starting up.
  Screen::SetSleepTimeout(SleepTimeout::SystemSetting);
  // The scene file gives both counters non-zero values, so the zeros below show that starting
  // overrides what was loaded.
  world.LoadSceneText("Run", R"({"objects": [{"name": "Advertising", "components": [
      {"type": "AdsLoader", "GONextCounter": 2, "pauseCounter": 3}]}]})");
  world.Step();
  EXPECT_EQ(loader().GONextCounter, 0);
  EXPECT_EQ(loader().pauseCounter, 0);
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
}

}  // namespace
}  // namespace curbside::testing
