// The result screen as shipped in assets/scenes/Game Over.json: outcomes,
// banking, unlocking, the ways out and the Back key.
#include "game/menus/game_over.h"

#include <gtest/gtest.h>

#include "game/menus/bubble_fast.h"
#include "game/menus/menu_test_support.h"
#include "game/state/run_banking.h"

namespace curbside::testing {
namespace {

// What a finished run leaves in the preferences. The defaults are a win on the newest level, which
// pays 150 onto 1000 and unlocks level 4. Tests name just the fields they change, and designated
// initializers must keep the order of declaration.
struct StoredRun {
  const char* outcome = "LevelComplete";
  int level = 3;
  int unlocked = 3;
  int earning = 150;
  int time = 42;
  int balance = 1000;
};

class GameOverTest : public MenuTest {
 protected:
  // All values must be stored before the load, because the screen banks the run while it is set
  // up. The log is marked afterwards, so Shown and LinesWith count what the test's own presses
  // cause. "WonLevel" is not written here; a test that needs it stores it first.
  void ShowResult(const StoredRun& run) {
    PreferenceStore::SetString("GameOver", run.outcome);
    PreferenceStore::SetInt("Level", run.level);
    PreferenceStore::SetInt("UnlockedLevel", run.unlocked);
    PreferenceStore::SetInt("Earning", run.earning);
    PreferenceStore::SetInt("Time", run.time);
    PreferenceStore::SetInt("TotalEarning", run.balance);
    LoadShipped("Game Over");
    MarkLog();
  }
  // Looked up at each call, since every ShowResult loads the scene again and a kept reference
  // would point to the old screen.
  static GameOver& screen() { return *Object("Result").GetComponent<GameOver>(); }
  static bool PanelShown(const char* panel) {
    return Object(std::string("Canvas/Outcomes/") + panel).activeSelf();
  }
  // A button pulses while its BubbleFast component is enabled, so the switch is checked and not
  // the motion.
  static bool Pulsing(const char* button) {
    return Object(std::string("Canvas/Buttons/") + button).GetComponent<BubbleFast>()->enabled();
  }
  static bool RateUsOpen() { return Object("Canvas/RateUs").activeSelf(); }
};

TEST_F(GameOverTest, EachOutcomeShowsItsPanelAndButtons) {
  struct Case {
    const char* outcome;
    int earning;
    const char* panel;  // nullptr: none
    bool nextUsable;
    bool nextPulses;
    bool restartPulses;
    bool rateUs;
  };
  // The outcome is compared exactly: "levelcomplete" gets the same result as an empty string. A
  // fare of 40 on those rows shows that banking does not depend on a known outcome.
  const Case cases[] = {
      {"LevelComplete", 150, "LevelComplete", true, true, false, true},
      {"TimeUp", 0, "TimeUp", false, false, true, false},
      {"Crash", 0, "Crash", false, false, true, false},
      // No outcome: no panel, the buttons as the scene has them, the fare still banked.
      {"", 40, nullptr, true, false, false, false},
      {"levelcomplete", 40, nullptr, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("outcome \"") + c.outcome + "\"");
    ShowResult({.outcome = c.outcome, .earning = c.earning, .time = 17});
    for (const char* panel : {"LevelComplete", "TimeUp", "Crash"}) {
      // The null check comes first, as building a string from a null pointer is undefined; a row
      // without a panel then expects all three to be hidden.
      EXPECT_EQ(PanelShown(panel), c.panel && std::string(c.panel) == panel) << panel;
    }
    EXPECT_EQ(Interactable("Canvas/Buttons/Next"), c.nextUsable);
    EXPECT_EQ(Pulsing("Next"), c.nextPulses);
    EXPECT_EQ(Pulsing("Restart"), c.restartPulses);
    EXPECT_EQ(RateUsOpen(), c.rateUs);
    EXPECT_EQ(screen().isRate, c.rateUs);
    // ShowResult puts the balance back to 1000 for every row, so fares do not add up over the
    // loop: 150 gives 1150 and 40 gives 1040.
    EXPECT_EQ(PreferenceStore::GetInt("TotalEarning"), 1000 + c.earning);
    EXPECT_EQ(TextOf("Canvas/Stats/Fare"), std::to_string(c.earning) + " xp");
    EXPECT_EQ(TextOf("Canvas/Stats/Time"), "17 sec");
  }
}

TEST_F(GameOverTest, OnlyTheFirstCompletionOfTheNewestLevelUnlocksTheNext) {
  struct Case {
    const char* outcome;
    int level;
    int unlocked;
    int unlockedAfter;
    bool nextUsable;
  };
  // A completion unlocks when the level equals UnlockedLevel: 3 of 3 gives 4, while 2 of 3 leaves
  // 3. Level 15 still raises the number to 16, yet Next stays unusable there, so the button cannot
  // be judged by UnlockedLevel alone.
  const Case cases[] = {
      {"LevelComplete", 3, 3, 4, true},
      {"LevelComplete", 2, 3, 3, true},
      {"LevelComplete", 14, 14, 15, true},
      {"LevelComplete", 15, 15, 16, false},
      {"LevelComplete", 15, 16, 16, false},
      {"TimeUp", 3, 3, 3, false},
      {"Crash", 3, 3, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.outcome) + " on level " + std::to_string(c.level) +
                 " with UnlockedLevel " + std::to_string(c.unlocked));
    ShowResult({.outcome = c.outcome, .level = c.level, .unlocked = c.unlocked});
    EXPECT_EQ(PreferenceStore::GetInt("UnlockedLevel"), c.unlockedAfter);
    EXPECT_EQ(Interactable("Canvas/Buttons/Next"), c.nextUsable);
  }
}

// Banking sets the stored fare to 0, so later visits add nothing and show 0 xp. Level 3 is by then
// below UnlockedLevel 4 and unlocks nothing more. The outcome itself stays stored, which is why
// the panel still appears.
TEST_F(GameOverTest, AResultIsBankedOnceHoweverOftenTheScreenOpens) {
  ShowResult({.level = 3, .unlocked = 3, .earning = 150, .balance = 1000});
  EXPECT_EQ(PreferenceStore::GetInt("TotalEarning"), 1150);
  EXPECT_EQ(PreferenceStore::GetInt("UnlockedLevel"), 4);

  for (int visit = 2; visit <= 3; ++visit) {
    SCOPED_TRACE("visit " + std::to_string(visit));
    LoadShipped("Game Over");
    EXPECT_EQ(PreferenceStore::GetInt("TotalEarning"), 1150);
    EXPECT_EQ(PreferenceStore::GetInt("UnlockedLevel"), 4);
    EXPECT_TRUE(PanelShown("LevelComplete"));
    EXPECT_EQ(TextOf("Canvas/Stats/Fare"), "0 xp");
  }

  // The next run's fare banks as usual.
  PreferenceStore::SetInt("Earning", 120);
  LoadShipped("Game Over");
  // The new fare goes onto the balance left by the first visit: 1150 + 120 = 1270.
  EXPECT_EQ(PreferenceStore::GetInt("TotalEarning"), 1270);
}

// The result screen and the next start both bank a win left unbanked; the
// screen's banking clears the mark with the fare, so the next start finds
// nothing more to pay or unlock.
TEST_F(GameOverTest, TheWinBankedHereIsNotBankedAgainAtTheNextStart) {
  // Stored ahead of ShowResult, whose load does the banking and must find the mark.
  PreferenceStore::SetInt("WonLevel", 3);
  ShowResult({.level = 3, .unlocked = 3, .earning = 150, .balance = 1000});
  EXPECT_EQ(PreferenceStore::GetInt("WonLevel"), 0);
  // Stands for the next start by calling its banking directly. With a mark still set, level 4
  // could be unlocked or paid for twice; with 0 it changes neither number.
  BankUnbankedWin();
  EXPECT_EQ(PreferenceStore::GetInt("TotalEarning"), 1150);
  EXPECT_EQ(PreferenceStore::GetInt("UnlockedLevel"), 4);
}

// Adding the fare would turn 500 into -500. The balance is left alone instead, and the stored fare
// is still cleared so that it does not come back on the next visit.
TEST_F(GameOverTest, ANegativeFareIsShownAsNothingAndNotBanked) {
  ShowResult({.earning = -1000, .balance = 500});
  EXPECT_EQ(PreferenceStore::GetInt("TotalEarning"), 500);
  EXPECT_EQ(PreferenceStore::GetInt("Earning"), 0);
  EXPECT_EQ(TextOf("Canvas/Stats/Fare"), "0 xp");
}

TEST_F(GameOverTest, TheBalanceStopsAtTheLargestStoredNumber) {
  // The plain sum would be 2147483850, which is 203 more than an int can hold, and signed overflow
  // is undefined. The result has to stop at 2147483647.
  ShowResult({.earning = 250, .balance = 2147483600});
  EXPECT_EQ(PreferenceStore::GetInt("TotalEarning"), 2147483647);
}

TEST_F(GameOverTest, EachButtonRunsItsPlacementThenLoadsItsScene) {
  struct Case {
    const char* button;
    const char* shown;
    const char* scene;
  };
  // Each button has its own network and scene, so a mix-up between two placements shows as a wrong
  // line.
  for (const Case& c : {Case{"Home", "NetworkC interstitial shown", "Vehicle Selection"},
                        Case{"Next", "NetworkA interstitial shown", "Level Selection"},
                        Case{"Restart", "NetworkB interstitial shown", "Game Play"}}) {
    SCOPED_TRACE(c.button);
    ShowResult({.outcome = "LevelComplete"});
    // A completed level opens the rate-us panel, so it is closed before the buttons below it are
    // used.
    Press("Canvas/RateUs/Card/Close");
    // Requests from the previous button are still in the list; without clearing them the check for
    // exactly one load would fail.
    loads.requested.clear();
    Press(std::string("Canvas/Buttons/") + c.button);
    EXPECT_EQ(Shown(), std::vector<std::string>{c.shown});
    EXPECT_TRUE(Object("Canvas/Loading").activeSelf());
    EXPECT_EQ(loads.requested, std::vector<std::string>{c.scene});
    // Once the loading screen is up, nothing starts a second load.
    MarkLog();
    Press("Canvas/Buttons/Home");
    world.PressKey("escape");
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(loads.requested.size(), 1u);
  }
}

TEST_F(GameOverTest, NextIsRefusedWhenThereIsNoNextLevel) {
  for (const char* outcome : {"LevelComplete", "TimeUp", "Crash"}) {
    SCOPED_TRACE(outcome);
    // Completing level 15 raises UnlockedLevel to 16 during the load, so this also covers a number
    // that lies past the last level.
    ShowResult({.outcome = outcome, .level = 15, .unlocked = 15});
    screen().OnRateOff();
    // Called directly, because the button is already disabled: the method has to refuse by itself,
    // before it shows a placement or the loading screen.
    screen().Next();
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(loads.requested.empty());
    EXPECT_FALSE(Object("Canvas/Loading").activeSelf());
  }
}

// The two vectors hold one entry per press and must have equal length, as the loop runs over the
// second and indexes both. After a win the first press closes the panel with 0 loads, the second
// asks for 1, and the third adds none. After a time-up no panel is open, so the first press
// already leaves.
TEST_F(GameOverTest, TheBackKeyClosesTheRateUsPanelBeforeItLeaves) {
  struct Case {
    const char* outcome;
    std::vector<bool> rateOpenAfterEachPress;
    std::vector<std::size_t> loadsAfterEachPress;
  };
  const Case cases[] = {
      {"LevelComplete", {false, false, false}, {0, 1, 1}},
      {"TimeUp", {false, false}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome);
    ShowResult({.outcome = c.outcome});
    loads.requested.clear();
    for (std::size_t press = 0; press < c.loadsAfterEachPress.size(); ++press) {
      world.PressKey("escape");
      EXPECT_EQ(RateUsOpen(), c.rateOpenAfterEachPress[press]) << "press " << press + 1;
      EXPECT_EQ(loads.requested.size(), c.loadsAfterEachPress[press]) << "press " << press + 1;
    }
    EXPECT_EQ(loads.requested, std::vector<std::string>{"Level Selection"});
    EXPECT_TRUE(Shown().empty()) << "the Back key runs no placement";
  }
}

TEST_F(GameOverTest, RateUsOpensTheStorePageAndNotNowClosesThePanel) {
  ShowResult({.outcome = "LevelComplete"});
  Press("Canvas/RateUs/Card/Rate");
  // Counted twice on purpose: one URL in total and one with the store address mean that no other
  // page was opened.
  EXPECT_EQ(LinesWith("Opening URL").size(), 1u);
  EXPECT_EQ(LinesWith(std::string("Opening URL market://details?id=") + kTestIdentifier).size(),
            1u);
  Press("Canvas/RateUs/Card/Close");
  EXPECT_FALSE(RateUsOpen());
  EXPECT_FALSE(screen().isRate);
}

TEST_F(GameOverTest, SetUpRemovesTheBannerAndKeepsTheScreenAwake) {
  // Both settings start from the opposite of what is expected, and the ASSERT confirms that the
  // banner is up. Otherwise the checks at the end could pass without the screen doing anything.
  Screen::SetSleepTimeout(SleepTimeout::SystemSetting);
  AdsLoader::instance->ShowBanner_Top();
  ASSERT_TRUE(ads().networkABanner().visible);
  ShowResult({});
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
  // The banner must be gone altogether, not merely hidden.
  EXPECT_FALSE(ads().networkABanner().exists);
}

}  // namespace
}  // namespace curbside::testing
