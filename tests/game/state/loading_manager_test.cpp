/*
 * Drives LoadingManager through a test world built from a small scene with one Canvas and the
 * LoadingScreen prefab. ScriptedLoads stands in for the engine's scene loading: a test sets the
 * progress and done flag on its operation, steps the world, then reads the bar, the text or the
 * lit marks. Progress has to be set before LoadLevel, because the first check runs inside that
 * call. Time moves only when a test steps the world, so the mark and splash timings are
 * repeatable.
 */
#include "game/state/loading_manager.h"

#include <gtest/gtest.h>

#include "game/state/splash.h"
#include "support/scripted_load.h"
#include "support/test_world.h"

namespace curbside {
namespace {

using testing::ScriptedLoads;
using testing::TestWorld;

const char* kLoaderScene = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
  "children": [{"prefab": "LoadingScreen"}]}]})";

// Looks the component up afresh on each call, so no pointer outlives a scene change. The path
// expects the LoadingScreen prefab to appear under Canvas with the name Loading.
LoadingManager* Loader() {
  return GameObject::Find("Canvas/Loading")->GetComponent<LoadingManager>();
}

int LitMarks() {
  int lit = 0;
  for (const auto& mark : Loader()->loadingImages) lit += mark->gameObject->activeSelf() ? 1 : 0;
  return lit;
}

TEST(LoadingManagerText, WholePercentHalvesToEvenWithOneSpace) {
  struct Case {
    float barValue;
    const char* text;
  };
  // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties: the first goes down to 12
  // and the second up to 38. Rounding halves upwards would give 13 for the first.
  for (const Case& c : {Case{0.0f, "0 %"}, Case{0.125f, "12 %"}, Case{0.375f, "38 %"},
                        Case{0.5f, "50 %"}, Case{0.994f, "99 %"}, Case{1.0f, "100 %"}}) {
    EXPECT_EQ(LoadingManager::PercentText(c.barValue), c.text) << "bar " << c.barValue;
  }
}

TEST(LoadingManagerText, BarReachesFullWhenTheEngineReportsNineTenths) {
  // Progress is divided by 0.9 and held to 0..1: 0.45 / 0.9 = 0.5, while 0.95 would give about
  // 1.06 and is cut to 1.
  EXPECT_NEAR(LoadingManager::BarValue(0.45f), 0.5f, 1e-6);
  EXPECT_EQ(LoadingManager::PercentText(LoadingManager::BarValue(0.45f)), "50 %");
  EXPECT_FLOAT_EQ(LoadingManager::BarValue(0.9f), 1.0f);
  EXPECT_FLOAT_EQ(LoadingManager::BarValue(0.95f), 1.0f);
  EXPECT_FLOAT_EQ(LoadingManager::BarValue(-0.2f), 0.0f);
}

TEST(LoadingManagerLoad, FillsBarAndTextEachFrameUntilDone) {
  TestWorld world;
  ScriptedLoads loads;
  world.LoadSceneText("Loader", kLoaderScene);
  LoadingManager* loader = Loader();
  loads.operation->Set(0.45f);
  loader->LoadLevel("Main Menu");
  EXPECT_EQ(loads.requested, std::vector<std::string>{"Main Menu"});
  EXPECT_FLOAT_EQ(loader->loadingBar->value, 0.5f) << "the first step runs inside LoadLevel";
  EXPECT_EQ(loader->loadingText->text, "50 %");
  loads.operation->Set(0.9f);
  world.Step();
  EXPECT_EQ(loader->loadingText->text, "100 %");
  // Progress falls to 0.1 along with the done flag, so one more write would show "11 %" instead of
  // leaving "100 %".
  loads.operation->Set(0.1f, true);
  world.Step();
  EXPECT_EQ(loader->loadingText->text, "100 %") << "a finished load stops touching the text";
}

TEST(LoadingManagerLoad, ALoadDoneAtItsFirstCheckTouchesNothing) {
  TestWorld world;
  ScriptedLoads loads;
  world.LoadSceneText("Loader", kLoaderScene);
  LoadingManager* loader = Loader();
  // Neither starting value is one that a progress of 0.9 would produce, so a single stray write
  // shows.
  loader->loadingBar->value = 0.25f;
  loader->loadingText->text = "untouched";
  loads.operation->Set(0.9f, true);
  loader->LoadLevel("Main Menu");
  world.Step();
  EXPECT_FLOAT_EQ(loader->loadingBar->value, 0.25f);
  EXPECT_EQ(loader->loadingText->text, "untouched");
}

TEST(LoadingManagerMarks, LightOneByOneInScaledTimeAndClearEveryTwoSeconds) {
  TestWorld world;
  world.LoadSceneText("Loader", kLoaderScene);
  world.Step();  // Start schedules the marks 0.02 s on
  EXPECT_EQ(LitMarks(), 0);
  struct Moment {
    float seconds;
    int lit;
  };
  // Marks light 0.52, 1.02, 1.52 s after the start; the row clears at 2.02 s.
  float elapsed = 0.0f;
  // The moments keep at least 0.08 s away from a change (0.6 against 0.52, 2.6 against 2.52), so
  // rounding to whole frames cannot alter a count.
  for (const Moment& m : {Moment{0.4f, 0}, Moment{0.6f, 1}, Moment{1.1f, 2}, Moment{1.6f, 3},
                          Moment{2.3f, 0}, Moment{2.6f, 1}}) {
    world.StepSeconds(m.seconds - elapsed);
    elapsed = m.seconds;
    EXPECT_EQ(LitMarks(), m.lit) << "at " << m.seconds << " s";
  }
}

// The row is cleared in the same frame as a mark that lights 2 s after the
// first one; the shipped row must be short enough that every mark is drawn.
TEST(LoadingManagerMarks, EveryShippedMarkIsSeenAndTheWholeRowStaysLitAWhile) {
  TestWorld world;
  world.LoadSceneText("Loader", kLoaderScene);
  const std::size_t marks = Loader()->loadingImages.size();
  ASSERT_GT(marks, 0u);
  // Remembers a mark once it has been lit, since the row is cleared again and again during the
  // run.
  std::vector<bool> seen(marks, false);
  int framesAllLit = 0;
  for (int frame = 0; frame < 5 * 60; ++frame) {
    world.Step();
    for (std::size_t i = 0; i < marks; ++i) {
      if (Loader()->loadingImages[i]->gameObject->activeSelf()) seen[i] = true;
    }
    if (LitMarks() == static_cast<int>(marks)) ++framesAllLit;
  }
  for (std::size_t i = 0; i < marks; ++i) EXPECT_TRUE(seen[i]) << "mark " << i + 1;
  EXPECT_GT(framesAllLit, 20) << "the full row shows for a moment before it is cleared";
}

TEST(LoadingManagerMarks, BarelyMoveWhilePausedButTheBarStillFollowsTheLoad) {
  TestWorld world;
  ScriptedLoads loads;
  world.LoadSceneText("Loader", kLoaderScene);
  world.StepSeconds(0.6f);
  ASSERT_EQ(LitMarks(), 1);
  // Ten real seconds now add only 0.01 s of scaled time, far short of the second mark at 1.02 s.
  // The bar must still follow: 0.675 / 0.9 = 0.75.
  Time::SetTimeScale(0.001f);
  Loader()->LoadLevel("Game Play");
  world.StepSeconds(10.0f);
  EXPECT_EQ(LitMarks(), 1);
  loads.operation->Set(0.675f);
  world.Step();
  EXPECT_EQ(Loader()->loadingText->text, "75 %");
}

TEST(LoadingManagerInstance, NewestLoaderWinsAndIsGoneWithItsScene) {
  TestWorld world;
  world.LoadSceneText("Loader", kLoaderScene);
  EXPECT_EQ(LoadingManager::instance.get(), Loader());
  world.LoadSceneText("Empty", R"({"objects": []})");
  EXPECT_FALSE(LoadingManager::instance);
}

TEST(SplashScreen, LoadsMainMenuAfterTwoRealSecondsAtAnyTimeScale) {
  // The checks at 1.9 s and 2.1 s enclose the two seconds. A wait in scaled time would fire after
  // 0.5 s at scale 4 and not at all by 2.1 s at 0.001.
  for (float scale : {1.0f, 0.001f, 4.0f}) {
    TestWorld world;
    ScriptedLoads loads;
    world.LoadSceneText("Splash", R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"prefab": "LoadingScreen"}]},
      {"name": "Splash", "components": [{"type": "Splash"}]}]})");
    Time::SetTimeScale(scale);
    world.StepSeconds(1.9f);
    EXPECT_TRUE(loads.requested.empty()) << "time scale " << scale;
    world.StepSeconds(0.2f);
    EXPECT_EQ(loads.requested, std::vector<std::string>{"Main Menu"}) << "time scale " << scale;
  }
}

}  // namespace
}  // namespace curbside
