// A won run on the small level: the winning fare is stored as a win, a won
// run cannot be lost any more, and a win the game stopped too early to bank
// is banked once by whatever starts next.
#include "game/state/run_banking.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/store/store_service.h"
#include "game/level/level_fixture.h"
#include "game/level/run_hazard.h"

namespace curbside::testing {
namespace {

constexpr const char* kSplashScene =
    R"({"objects": [{"name": "Splash", "components": [{"type": "Splash"}]}]})";

class RunBankingTest : public LevelTest {
 protected:
  RayCastControllerScript* sensor() const { return RayCastControllerScript::instance.get(); }
  // Level 4 (target 1000) with `earning` so far; the next fare is 100.
  void PlayLevelFourWith(int earning) {
    Load(LevelOptions(4).Target(1000));
    hood()->isPause = true;  // as during the drop-off sequence
    PreferenceStore::SetInt("Earning", earning);
    hood()->passengerTime = 180.0f;
  }
  // What a game that stopped after the win leaves: its fare and the mark.
  static void StoreUnbankedWin(int level, int fare) {
    PreferenceStore::SetInt("UnlockedLevel", 4);
    PreferenceStore::SetInt("TotalEarning", 500);
    PreferenceStore::SetInt("Earning", fare);
    PreferenceStore::SetInt("WonLevel", level);
  }
  static int Stored(const char* key) { return PreferenceStore::GetInt(key); }
  static std::size_t LinesWith(const std::string& text) {
    std::size_t found = 0;
    for (const std::string& line : detail::LoggedSince(0).lines)
      found += line.find(text) != line.npos;
    return found;
  }
};

TEST_F(RunBankingTest, TheFareThatReachesTheTargetIsStoredWithTheMarkOfAWin) {
  struct Case {
    int earningBefore;
    bool failedBefore;
    int wonLevel;
  };
  const Case cases[] = {{900, false, 4}, {950, false, 4}, {800, false, 0}, {900, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.earningBefore << (c.failedBefore ? " failed" : ""));
    PlayLevelFourWith(c.earningBefore);
    hood()->gameOver = c.failedBefore;
    sensor()->ActivitiesOnPassengerDrop();
    EXPECT_EQ(Stored("Earning"), c.earningBefore + 100);
    EXPECT_EQ(Stored("WonLevel"), c.wonLevel);
    EXPECT_EQ(hood()->won(), c.wonLevel != 0);
    EXPECT_TRUE(detail::UnsavedPreferenceKeys().empty());
  }
}

// Between the winning fare and the result screen the drop-off still plays
// for several seconds: no hazard, clock or leftover flag may lose the win.
TEST_F(RunBankingTest, AWonRunEndsCompleteWhateverComesAfterTheWin) {
  PlayLevelFourWith(900);
  sensor()->ActivitiesOnPassengerDrop();
  FailRun();
  EXPECT_FALSE(hood()->gameOver) << "a hazard does nothing to a won run";
  hood()->isPause = false;
  hood()->mytime = -1.0f;
  world.Step();
  ASSERT_EQ(SceneManager::activeSceneName(), "Game Play") << "no time-up after a win";
  hood()->gameOver = true;  // as a button bound to the flag would
  hood()->endPosition = true;
  world.Step();
  EXPECT_EQ(SceneManager::activeSceneName(), "Game Over");
  EXPECT_EQ(PreferenceStore::GetString("GameOver"), "LevelComplete");
  EXPECT_EQ(Stored("Earning"), 1000);
  EXPECT_EQ(Stored("WonLevel"), 4);
}

TEST_F(RunBankingTest, ALandingWinsTheRunWithTheFareItHolds) {
  Load(LevelOptions(6));
  PreferenceStore::SetInt("Earning", 300);
  FinishRun();
  EXPECT_TRUE(hood()->endPosition);
  EXPECT_TRUE(hood()->won());
  EXPECT_EQ(Stored("WonLevel"), 6);
  EXPECT_EQ(Stored("Earning"), 300);
}

// The game stopped (a crash, a quit, the autopilot's end) after the win and
// before the result screen. The next start banks it, and only once.
TEST_F(RunBankingTest, AWinLeftUnbankedIsBankedOnceByTheNextStart) {
  struct Case {
    const char* start;
    int wonLevel;  // 0: the run was left before it was won
    int balance;
    int unlocked;
  };
  const Case cases[] = {
      {"Splash", 4, 800, 5},    {"Game Play", 4, 800, 5},
      {"Splash", 2, 800, 4},  // an older level unlocks nothing
      {"Splash", 0, 500, 4},  // an unfinished run's fares are not a win
      {"Game Play", 0, 500, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << " after level " << c.wonLevel);
    StoreUnbankedWin(c.wonLevel, 300);
    const std::size_t banked = LinesWith("Banked the win of level");
    for (int start = 1; start <= 2; ++start) {
      if (std::string(c.start) == "Splash") {
        world.LoadSceneText("Splash", kSplashScene);
      } else {
        Load(LevelOptions(3));
      }
      EXPECT_EQ(Stored("TotalEarning"), c.balance) << "start " << start;
      EXPECT_EQ(Stored("UnlockedLevel"), c.unlocked) << "start " << start;
      EXPECT_EQ(Stored("WonLevel"), 0);
    }
    EXPECT_EQ(LinesWith("Banked the win of level"), banked + (c.wonLevel ? 1 : 0));
    if (std::string(c.start) == "Game Play") {
      EXPECT_EQ(Stored("Earning"), 0) << "a new run starts from nothing";
    }
  }
}

TEST_F(RunBankingTest, ANegativeFareIsNeverBanked) {
  for (const std::optional<int> completed : {std::optional<int>(4), std::optional<int>()}) {
    PreferenceStore::SetInt("TotalEarning", 500);
    PreferenceStore::SetInt("Earning", -1000);
    PreferenceStore::SetInt("UnlockedLevel", 4);
    const std::size_t refused = LinesWith("Stored \"Earning\" -1000 is below 0; it is not banked");
    EXPECT_EQ(BankRun(completed), 0);
    EXPECT_EQ(Stored("TotalEarning"), 500);
    EXPECT_EQ(Stored("Earning"), 0);
    EXPECT_EQ(Stored("UnlockedLevel"), completed ? 5 : 4) << "the completion still counts";
    EXPECT_EQ(LinesWith("Stored \"Earning\" -1000 is below 0; it is not banked"), refused + 1);
  }
}

}  // namespace
}  // namespace curbside::testing
