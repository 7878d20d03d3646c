// The level list as shipped in assets/scenes/Level Selection.json: the
// opening page and locks, choosing, paging, Play, Back and the free-cash
// panel.
#include "game/menus/level_selection.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/ui/toast.h"
#include "game/menus/bubble_fast.h"
#include "game/menus/menu_test_support.h"
#include "game/menus/temporary.h"
#include "game/presentation/typing.h"

namespace curbside::testing {
namespace {

// The fixture for the shipped level list. A test writes the preference store, loads the scene
// through Open or OpenAndSettle, acts through buttons, keys or direct calls, and then reads the
// live scene back through the static helpers below. The helpers look the list up anew at each
// call, so they stay right after a case has loaded the scene again. Levels count from 1 and pages
// from 0 throughout.
class LevelSelectionTest : public MenuTest {
 protected:
  // The store is written before the load because the opening page, the chosen level and the locks
  // come from the value found there. Setting it after the load would test the previous value.
  void Open(int unlocked) {
    PreferenceStore::SetInt("UnlockedLevel", unlocked);
    LoadShipped("Level Selection");
    MarkLog();
  }
  // Open and let the pages settle and the objective be typed.
  void OpenAndSettle(int unlocked) {
    Open(unlocked);
    // Two seconds cover both the slide of the pages and the typing of the objective. Tests that
    // compare a page position or a whole objective right after opening need this wait; the others
    // call Open alone.
    world.StepSeconds(2.0f);
  }
  static LevelSelection& list() { return *Object("LevelList").GetComponent<LevelSelection>(); }
  // The holder counts from 0, so level 1 is entry 0. A level outside 1 to the size of the holder
  // would index past its ends.
  static GameObject& LevelButton(int level) { return *list().levelsHolder[level - 1]; }
  static bool Marked(int level, const char* child) {
    return LevelButton(level).transform->Find(child)->gameObject->activeSelf();
  }
  static bool Pressable(int level) { return LevelButton(level).GetComponent<Button>()->enabled(); }
  static bool Pulsing(int level) {
    return LevelButton(level).GetComponent<BubbleFast>()->enabled();
  }
  // 0 is the page on display; pages set aside lie 2000 to the left or right.
  static float PageX(int page) { return list().chapterNum[page]->anchoredPosition.x; }
  static std::string Objective() { return TextOf("Canvas/Objective"); }
  // Collects the levels that pass the test, so that one comparison shows both a missing mark and
  // one left on a wrong level. The parameter is a plain function pointer: static helpers such as
  // Pulsing and lambdas without captures fit, a capturing lambda does not.
  static std::set<int> LevelsWhere(bool (*test)(int)) {
    std::set<int> levels;
    for (int level = 1; level <= 15; ++level) {
      if (test(level)) levels.insert(level);
    }
    return levels;
  }
  // Both ends are included: Range(1, 3) is {1, 2, 3}. A first above last gives the empty set.
  static std::set<int> Range(int first, int last) {
    std::set<int> levels;
    for (int level = first; level <= last; ++level) levels.insert(level);
    return levels;
  }
};

// Runs the whole opening state through one table. With 5 unlocked, level 5 is chosen, its page is
// (5 - 1) / 4 = 1, levels 1 to 4 are completed and both arrows work. With 16 there is no such
// level, so the list falls back to level 1 on page 0. Stored values below 1 are written back as 1.
TEST_F(LevelSelectionTest, OpensOnTheNewestUnlockedLevel) {
  struct Case {
    int unlocked;
    int storedAfter;
    int page;
    int chosen;
    bool leftUsable;
    bool rightUsable;
    std::set<int> unlockedLevels;
    std::set<int> completed;
    std::set<int> newest;
  };
  const Case cases[] = {
      {0, 1, 0, 1, false, true, {1}, {}, {1}},
      {1, 1, 0, 1, false, true, {1}, {}, {1}},
      {4, 4, 0, 4, false, true, Range(1, 4), Range(1, 3), {4}},
      {5, 5, 1, 5, true, true, Range(1, 5), Range(1, 4), {5}},
      {12, 12, 2, 12, true, true, Range(1, 12), Range(1, 11), {12}},
      {13, 13, 3, 13, true, false, Range(1, 13), Range(1, 12), {13}},
      {15, 15, 3, 15, true, false, Range(1, 15), Range(1, 14), {15}},
      // After the last level: every level completed, none newest, the first chosen.
      {16, 16, 0, 1, false, true, Range(1, 15), Range(1, 15), {}},
      {40, 40, 0, 1, false, true, Range(1, 15), Range(1, 15), {}},
      // Only a store edited by hand holds this; it reads as a fresh install.
      {-3, 1, 0, 1, false, true, {1}, {}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("UnlockedLevel " + std::to_string(c.unlocked));
    OpenAndSettle(c.unlocked);
    EXPECT_EQ(PreferenceStore::GetInt("UnlockedLevel"), c.storedAfter);
    EXPECT_EQ(list().unlockLevelNum, c.storedAfter);
    EXPECT_EQ(list().countLevel, c.page);
    EXPECT_EQ(list().levelNumber, c.chosen);
    EXPECT_EQ(Interactable("Canvas/Left"), c.leftUsable);
    EXPECT_EQ(Interactable("Canvas/Right"), c.rightUsable);
    for (int page = 0; page < 4; ++page) {
      // Earlier pages wait on the left and later ones on the right. For page 2 the four positions
      // are -2000, -2000, 0 and 2000.
      const float expected = page < c.page ? -2000.0f : page == c.page ? 0.0f : 2000.0f;
      EXPECT_NEAR(PageX(page), expected, 0.5f) << "page " << page;
    }
    EXPECT_EQ(LevelsWhere(Pressable), c.unlockedLevels);
    // The padlock and the enabled state of the button are separate things, so both are held
    // against the same set; one could change without the other.
    EXPECT_EQ(LevelsWhere([](int l) { return !Marked(l, "Lock"); }), c.unlockedLevels);
    EXPECT_EQ(LevelsWhere([](int l) { return Marked(l, "Completed"); }), c.completed);
    EXPECT_EQ(LevelsWhere([](int l) { return Marked(l, "Newest"); }), c.newest);
    // Comparing with a set of one level also proves that no other level kept the highlight.
    EXPECT_EQ(LevelsWhere([](int l) { return Marked(l, "Highlight"); }), std::set<int>{c.chosen});
    EXPECT_EQ(LevelsWhere(Pulsing), std::set<int>{c.chosen});
    EXPECT_EQ(Objective(), list().perLevelTargets[c.chosen - 1]);
  }
}

TEST_F(LevelSelectionTest, HasFifteenLevelsWithAnObjectiveEach) {
  Open(1);
  // These sizes are asserted, not just expected, because the loop below indexes all three lists
  // and must not run past a short one.
  ASSERT_EQ(list().levelCount(), 15);
  ASSERT_EQ(list().perLevelTargets.size(), 15u);
  ASSERT_EQ(list().chapterNum.size(), 4u);
  for (int level = 1; level <= 15; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const GameObject& button = LevelButton(level);
    // The page of a level holds it; its button chooses it.
    EXPECT_EQ(button.transform->parent(), list().chapterNum[(level - 1) / 4]->transform);
    // std::get throws when the argument holds another type than int, so a button wired with a
    // wrong kind of argument fails here too.
    EXPECT_EQ(std::get<int>(button.GetComponent<Button>()->onClick.at(0).argument), level);
    EXPECT_FALSE(list().perLevelTargets[level - 1].empty());
  }
}

TEST_F(LevelSelectionTest, ChoosingAnOlderLevelMovesTheHighlightAndRetypesItsObjective) {
  OpenAndSettle(6);
  // Level 2 lies on page 0 while the list has opened on page 1, that of level 6. The choice does
  // not depend on the page being on display.
  Press(LevelButton(2).path());
  EXPECT_EQ(list().levelNumber, 2);
  EXPECT_EQ(LevelsWhere([](int l) { return Marked(l, "Highlight"); }), std::set<int>{2});
  EXPECT_EQ(LevelsWhere(Pulsing), std::set<int>{2});
  EXPECT_TRUE(Marked(6, "Newest"));
  // A single frame is too short to type the objective, so the text must still differ from the full
  // one. After two more seconds it must be complete.
  world.Step();
  EXPECT_NE(Objective(), list().perLevelTargets[1]) << "typed letter by letter";
  world.StepSeconds(2.0f);
  EXPECT_EQ(Objective(), list().perLevelTargets[1]);

  Press("Canvas/Play");
  EXPECT_EQ(PreferenceStore::GetInt("Level"), 2);
  EXPECT_EQ(loads.requested, std::vector<std::string>{"Game Play"});
}

TEST_F(LevelSelectionTest, PlayStartsOnlyAnUnlockedLevel) {
  struct Case {
    const char* name;
    int unlocked;
    int chosen;  // 0: as the list opened
    int storedLevel;
    bool loads;
  };
  const Case cases[] = {
      {"the newest level", 3, 0, 3, true},
      {"an older level", 3, 1, 1, true},
      {"a locked level", 3, 5, 9, false},
      {"the first level after the last", 16, 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 9 is a marker that no case would store by playing. If it is still there after Play, nothing
    // was written.
    PreferenceStore::SetInt("Level", 9);
    Open(c.unlocked);
    // The banner is put up first so that leaving has something to remove: it must be gone after an
    // accepted Play and still exist after a refused one.
    AdsLoader::instance->ShowBanner_Top();
    loads.requested.clear();
    if (c.chosen != 0) {
      Press(LevelButton(c.chosen).path());  // a locked button cannot be pressed
      // Calls the method directly, past the locked button, so that a locked level really is
      // chosen. It is then Play itself that has to refuse it.
      list().LoadLevel(c.chosen);
    }
    Press("Canvas/Play");
    EXPECT_EQ(PreferenceStore::GetInt("Level"), c.storedLevel);
    EXPECT_EQ(loads.requested,
              c.loads ? std::vector<std::string>{"Game Play"} : std::vector<std::string>{});
    EXPECT_EQ(Object("Canvas/Loading").activeSelf(), c.loads);
    EXPECT_EQ(ads().networkABanner().exists, !c.loads);
  }
}

TEST_F(LevelSelectionTest, ThePlayButtonFollowsTheLockOfTheChosenLevel) {
  Open(3);
  // Level 5 is locked with 3 unlocked. Choosing it and pressing Play switches the button off;
  // choosing the unlocked level 2 then has to switch it on again.
  list().LoadLevel(5);
  Press("Canvas/Play");
  EXPECT_FALSE(Interactable("Canvas/Play")) << "a refused Play switches the button off";
  Press(LevelButton(2).path());
  EXPECT_TRUE(Interactable("Canvas/Play"));
  // Level 7 is locked as well, yet the button is still on from the choice of level 2. OnShow must
  // not take it away.
  list().LoadLevel(7);
  Object("Canvas/Play").GetComponent<Temporary>()->OnShow();
  EXPECT_TRUE(Interactable("Canvas/Play")) << "OnShow leaves a usable button as it is";
}

TEST_F(LevelSelectionTest, TheBackKeyClosesTheFreeCashPanelBeforeItLeaves) {
  struct Case {
    const char* name;
    bool panelOpen;
    bool panelOpenAfter;
    std::vector<std::string> loads;
    bool bannerShownAfter;
  };
  const Case cases[] = {
      {"panel closed", false, false, {"Vehicle Selection"}, false},
      {"panel open", true, false, {}, true},
  };
  // The order of the cases matters. The last one ends with the panel closed, the list still open
  // and no load requested, which is where the two presses after the loop start from.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(1);
    if (c.panelOpen) Press("Canvas/TopBar/FreeCash");
    AdsLoader::instance->ShowBanner_Top();
    loads.requested.clear();
    world.PressKey("escape");
    EXPECT_EQ(list().isFreeCash, c.panelOpenAfter);
    EXPECT_EQ(Object("Canvas/FreeCashPanel").activeSelf(), c.panelOpenAfter);
    EXPECT_EQ(loads.requested, c.loads);
    EXPECT_EQ(ads().networkABanner().visible, c.bannerShownAfter);
  }
  // A second press after a panel was closed leaves; any press after that does nothing.
  world.PressKey("escape");
  // This press comes after the request to leave and must not add a second one, hence the single
  // entry expected below.
  world.PressKey("escape");
  EXPECT_EQ(loads.requested, std::vector<std::string>{"Vehicle Selection"});
}

TEST_F(LevelSelectionTest, TheBackButtonReturnsToTheShowroom) {
  Open(1);
  Press("Canvas/TopBar/Back");
  EXPECT_TRUE(Object("Canvas/Loading").activeSelf());
  EXPECT_EQ(loads.requested, std::vector<std::string>{"Vehicle Selection"});
}

TEST_F(LevelSelectionTest, PagingStopsAtTheFirstAndTheLastPage) {
  OpenAndSettle(1);
  // The presses follow each other without a wait, so the page number and the arrows must change at
  // once and not when the slide ends.
  for (int page = 1; page <= 3; ++page) {
    Press("Canvas/Right");
    EXPECT_EQ(list().countLevel, page);
    EXPECT_TRUE(Interactable("Canvas/Left"));
    EXPECT_EQ(Interactable("Canvas/Right"), page < 3);
  }
  // Called directly because the arrow is switched off on the last page. The method has to keep the
  // limit itself, or countLevel would become 4 with pages 0 to 3.
  list().RightFun();
  EXPECT_EQ(list().countLevel, 3);
  world.StepSeconds(1.0f);
  EXPECT_NEAR(PageX(2), -2000.0f, 0.5f);
  EXPECT_NEAR(PageX(3), 0.0f, 0.5f);

  for (int page = 2; page >= 0; --page) {
    Press("Canvas/Left");
    EXPECT_EQ(list().countLevel, page);
    EXPECT_TRUE(Interactable("Canvas/Right"));
    EXPECT_EQ(Interactable("Canvas/Left"), page > 0);
  }
  list().LeftFun();
  EXPECT_EQ(list().countLevel, 0);
  world.StepSeconds(1.0f);
  EXPECT_NEAR(PageX(0), 0.0f, 0.5f);
  EXPECT_NEAR(PageX(1), 2000.0f, 0.5f);
}

TEST_F(LevelSelectionTest, ShowsTheBalanceEveryFrameAndSetsTheClockGoing) {
  // A nearly stopped clock, as a paused level might leave it, is set before the load; opening the
  // list has to bring it back to 1.
  Time::SetTimeScale(0.001f);
  PreferenceStore::SetInt("TotalEarning", 250);
  Open(1);
  world.Step();
  EXPECT_EQ(TextOf("Canvas/TopBar/Balance"), "250 xp");
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
  // The store is changed without telling the list. The new balance can appear only if the list
  // reads the store again in the next frame.
  PreferenceStore::SetInt("TotalEarning", 350);
  world.Step();
  EXPECT_EQ(TextOf("Canvas/TopBar/Balance"), "350 xp");
}

TEST_F(LevelSelectionTest, OfflineTheFreeCashPanelSaysSoAndStaysOpen) {
  Open(1);
  SetPlatform(RuntimePlatform::Android, false);
  Press("Canvas/TopBar/FreeCash");
  Press("Canvas/FreeCashPanel/Card/Watch");
  EXPECT_EQ(detail::ToastLayer::Get().message(), "No Internet Available");
  EXPECT_TRUE(list().isFreeCash);
  // The panel stayed open after the offline try, so the same button can be pressed again without
  // reopening it.
  SetPlatform(RuntimePlatform::Android, true);
  Press("Canvas/FreeCashPanel/Card/Watch");
  EXPECT_EQ(PreferenceStore::GetInt("FreeCash"), 1);
  EXPECT_FALSE(Object("Canvas/FreeCashPanel").activeSelf());
}

// Spells seconds the way the objectives do: 120 gives "2 min", 150 gives "2 min 30 s" and 45 gives
// "0 min 45 s".
std::string Clock(int seconds) {
  const std::string minutes = std::to_string(seconds / 60) + " min";
  return seconds % 60 == 0 ? minutes : minutes + " " + std::to_string(seconds % 60) + " s";
}

// The objectives name each level's target and time as the level scene sets them.
TEST_F(LevelSelectionTest, ObjectivesAgreeWithTheLevelsTargetsAndClocks) {
  // Targets and times come from the data of the level scene and the objectives from the list, so
  // changing one without the other fails here.
  const nlohmann::json targets = SceneField("Game Play", "GameManager", "missionAchivement");
  const nlohmann::json times = SceneField("Game Play", "HoodScript", "missionTimes");
  ASSERT_EQ(targets.size(), 15u);
  ASSERT_EQ(times.size(), 15u);
  Open(1);
  for (std::size_t i = 0; i < 15; ++i) {
    const std::string& objective = list().perLevelTargets[i];
    // The first letter of the verb is left out so that its case does not matter. A target of 500
    // and a time of 150 seconds give "arn 500 xp within 2 min 30 s." The full stop belongs to the
    // match: without it, "2 min" would also be found in "2 min 30 s".
    const std::string expected = "arn " + std::to_string(targets[i].get<int>()) + " xp within " +
                                 Clock(times[i].get<int>()) + ".";
    EXPECT_NE(objective.find(expected), std::string::npos)
        << "level " << i + 1 << ": \"" << objective << "\" should say \"" << expected << "\"";
  }
}

}  // namespace
}  // namespace curbside::testing
