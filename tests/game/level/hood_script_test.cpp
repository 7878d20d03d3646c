// The run controller on the small level: the two clocks and their warnings,
// a passenger lost to the clock, pausing, and how a run ends.
#include <gtest/gtest.h>

#include "engine/scene/scene_loader.h"
#include "game/level/bubble_effect.h"
#include "game/level/level_fixture.h"
#include "platform/engine/random.h"
#include "platform/tween.h"

namespace curbside {

// Notes what the store holds when the result scene wakes.
class ResultProbe : public Component {
  // The results are static because the scene loader creates the component and the test never holds
  // a pointer to it; they can also be read whatever becomes of the scene.
  CURBSIDE_COMPONENT(ResultProbe)
  static inline int earning = -1;
  // -1 means that no result scene has woken yet, which a stored time of 0 could not express.
  static inline int time = -1;
  static inline std::string gameOver;
  // Awake runs while the scene is being loaded, so a value written to the store after the load
  // would be missed here and fail the test.
  void Awake() override {
    earning = PreferenceStore::GetInt("Earning");
    time = PreferenceStore::GetInt("Time");
    gameOver = PreferenceStore::GetString("GameOver");
  }
};
// Lets the scene text name the type in its component list.
CURBSIDE_REGISTER_COMPONENT(ResultProbe)

namespace testing {
namespace {

class HoodScriptTest : public LevelTest {
 protected:
  Text* passengerClock() const { return hood()->passengerDropTime.get(); }
  Text* runClock() const { return hood()->timeText.get(); }
  // Needs both signs, the red colour and the enabled pulse; a clock with just one of them counts
  // as not warned.
  static bool Warned(Text* clock) {
    return clock->color == glm::vec4(1, 0, 0, 1) && clock->GetComponent<bubbleEffect>()->enabled();
  }
  bool WarningSounds() const { return GameObject::Find("Warning")->activeSelf(); }
  glm::vec3 Banner(const char* name) const {
    return GameObject::Find(std::string("Canvas/") + name)
        ->GetComponent<RectTransform>()
        ->anchoredPosition;
  }
  // Clocks that stand still, so that a value set on them is the value read.
  void FreezeTime() {
    // The step lets a frame pass under the new scale before a test sets its values.
    Time::SetTimeScale(0.0f);
    world.Step();
  }
  // Puts a passenger aboard without playing the pick-up. The clock object is switched on too, as
  // its pulse could not run on an inactive object.
  void Board(float passengerTime) {
    passengerClock()->gameObject->SetActive(true);
    hood()->picDone = true;
    hood()->passengerTime = passengerTime;
  }
};

TEST_F(HoodScriptTest, ThePassengerClockWarnsBelowElevenAndTheRunClockFromEleven) {
  struct Case {
    float passengerTime;
    float runTime;
    bool passengerWarned;
    bool runWarned;
  };
  // The two limits differ at exactly 11: the passenger clock is still calm there, while the run
  // clock already warns.
  const Case cases[] = {
      {10.9f, 200.0f, true, false},
      {11.0f, 200.0f, false, false},
      {200.0f, 11.0f, false, true},
      {200.0f, 11.1f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.passengerTime << " / " << c.runTime);
    Load(LevelOptions(2));
    // Has to come before the clocks are set. With time running, one frame would take 11.0 below 11
    // and the passenger case would warn.
    FreezeTime();
    Board(c.passengerTime);
    hood()->mytime = c.runTime;
    world.Step();
    EXPECT_EQ(Warned(passengerClock()), c.passengerWarned);
    EXPECT_EQ(Warned(runClock()), c.runWarned);
    // Both clocks share one warning sound, so either of them is enough to switch it on.
    EXPECT_EQ(WarningSounds(), c.passengerWarned || c.runWarned);
    if (c.passengerWarned) {
      EXPECT_EQ(bubbleEffect::instance.get(), passengerClock()->GetComponent<bubbleEffect>());
      EXPECT_TRUE(Tween::IsRunning(bubbleEffect::instance->id)) << "the pulse runs";
      // The fraction is cut off, not rounded: 10.9 reads as 10.
      EXPECT_EQ(passengerClock()->text, "10 sec to Drop");
    }
  }
}

TEST_F(HoodScriptTest, APassengerLostToTheClockAbandonsTheJobAndTheRunGoesOn) {
  // Level 7 draws its parking point while loading, so the seed is set before that.
  Random::InitState(77);
  Load(LevelOptions(7));
  PreferenceStore::SetInt("Earning", 200);
  // Finds out which point seed 5 gives, then sets the seed again so that the redraw after the loss
  // gets the same number. Nothing else may draw in between.
  Random::InitState(5);
  const int redrawn = Random::Range(0, kParkingPoints);
  Random::InitState(5);
  Board(0.5f);
  // Leaves about 0.05 s on the clock: still aboard, already warned. The next 0.1 s takes it past
  // zero.
  world.StepSeconds(0.45f);
  ASSERT_TRUE(hood()->picDone);
  ASSERT_TRUE(Warned(passengerClock()));
  const TweenId pulse = bubbleEffect::instance->id;
  ASSERT_TRUE(Tween::IsRunning(pulse));

  world.StepSeconds(0.1f);
  EXPECT_FALSE(hood()->picDone);
  EXPECT_EQ(passengerClock()->text, "00:00 sec");
  EXPECT_EQ(passengerClock()->color, glm::vec4(1.0f));
  EXPECT_FALSE(passengerClock()->GetComponent<bubbleEffect>()->enabled());
  EXPECT_FALSE(Tween::IsRunning(bubbleEffect::instance->id)) << "the pulse is cancelled";
  EXPECT_EQ(manager()->tempNum, redrawn);
  EXPECT_EQ(ActivePoints(), std::vector<int>{redrawn});
  // Taken just after the loss, to be compared once time has passed: the scale must not change and
  // the run clock must go down.
  const glm::vec3 scale = passengerClock()->transform->localScale();
  const float runClock = hood()->mytime;

  world.StepSeconds(1.5f);
  EXPECT_EQ(Banner("PassengerLost"), glm::vec3(0.0f)) << "slid in";
  EXPECT_EQ(passengerClock()->transform->localScale(), scale) << "no pulse any more";
  // About 3.15 s after the loss by now, just past the 3 s the banner needs to wait and slide out.
  // The two stretches together are 3.1 s, which is why the run clock must have lost more than 3.
  world.StepSeconds(1.6f);  // 2 s after the loss, plus the 1 s slide
  EXPECT_EQ(Banner("PassengerLost"), glm::vec3(-2000, 0, 0)) << "slid out";
  EXPECT_EQ(PreferenceStore::GetInt("Earning"), 200) << "no fare";
  EXPECT_EQ(passengerClock()->text, "00:00 sec");
  EXPECT_LT(hood()->mytime, runClock - 3.0f) << "the run clock goes on";
  EXPECT_EQ(SceneManager::activeSceneName(), "Game Play");
}

TEST_F(HoodScriptTest, TheOutcomeIsStoredBeforeTheResultSceneLoads) {
  struct Case {
    bool endPosition;
    bool gameOver;
    float runTime;  // after this frame's step, at time scale 1
    const char* outcome;
    int earning;
    int time;
  };
  // Times are stored as whole seconds with the fraction dropped, 37.8 as 37. Only a crash takes
  // the earnings away in cases where they could be seen to change; completion keeps all 350. With
  // both flags set there is no outcome at all.
  const Case cases[] = {
      {true, false, 37.8f, "LevelComplete", 350, 37},
      {true, false, 0.001f, "LevelComplete", 350, 0},  // completion beats the clock
      {false, true, 50.5f, "Crash", 0, 50},
      {false, false, -0.01f, "TimeUp", 0, 0},
      {true, true, -0.5f, nullptr, 350, -1},  // the run goes on, whatever the clock
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.endPosition << c.gameOver << " " << c.runTime);
    detail::AssetCatalog::Get().AddSceneText(
        "Game Over",
        R"({"objects": [{"name": "Result", "components": [{"type": "ResultProbe"}]}]})");
    ResultProbe::earning = ResultProbe::time = -1;
    Load(LevelOptions(3));
    // Values that no outcome in the table writes, so a result that was never stored cannot pass
    // for one that was.
    PreferenceStore::SetString("GameOver", "");
    PreferenceStore::SetInt("Time", -1);
    PreferenceStore::SetInt("Earning", 350);
    Board(120.0f);
    hood()->endPosition = c.endPosition;
    hood()->gameOver = c.gameOver;
    // The coming frame takes one delta off the clock, so adding it first makes the decision fall
    // at exactly the time in the table, such as -0.01 for the run that is out of time.
    hood()->mytime = c.runTime + Time::deltaTime();
    world.Step();
    if (!c.outcome) {
      EXPECT_EQ(SceneManager::activeSceneName(), "Game Play");
      EXPECT_EQ(PreferenceStore::GetString("GameOver"), "");
      EXPECT_EQ(PreferenceStore::GetInt("Earning"), 350);
      EXPECT_EQ(PreferenceStore::GetInt("Time"), -1);
      EXPECT_EQ(runClock()->text, " 00 Sec") << "a clock that ran out shows zero";
      continue;
    }
    EXPECT_EQ(SceneManager::activeSceneName(), "Game Over");
    EXPECT_EQ(ResultProbe::gameOver, c.outcome);
    EXPECT_EQ(ResultProbe::earning, c.earning);
    EXPECT_EQ(ResultProbe::time, c.time);
  }
}

TEST_F(HoodScriptTest, OneRunHasOneOutcomeEvenWhenTheResultSceneFailsToLoad) {
  Load(LevelOptions(3));
  detail::AssetCatalog::Get().AddSceneText("Game Over", "{ broken");
  PreferenceStore::SetInt("Earning", 350);
  hood()->endPosition = true;
  world.Step();
  ASSERT_EQ(SceneManager::activeSceneName(), "Game Play");
  ASSERT_EQ(PreferenceStore::GetString("GameOver"), "LevelComplete");
  // Swaps the flags to those of a crash. If a second outcome were accepted, the store would now
  // say so and the 350 would drop to 0.
  hood()->endPosition = false;
  hood()->gameOver = true;
  world.Step(3);
  EXPECT_EQ(PreferenceStore::GetString("GameOver"), "LevelComplete");
  EXPECT_EQ(PreferenceStore::GetInt("Earning"), 350);
}

TEST_F(HoodScriptTest, PauseFreezesClocksDisplayAndOutcome) {
  Load(LevelOptions(1).MissionTime(120));
  // The first frames have already taken a little off the 120 s, and the display drops the
  // fraction.
  EXPECT_EQ(runClock()->text, " 1:59");
  Board(100.0f);
  // One frame runs before the pause, which is why the passenger clock is later expected at 100
  // minus a single delta.
  world.Step();
  hood()->isPause = true;
  world.Step();
  const float runTime = hood()->mytime;
  const std::string runText = runClock()->text;
  const std::string passengerText = passengerClock()->text;
  // Both are changed during the pause: the earnings display must keep its old text and the
  // completed level must not end yet.
  PreferenceStore::SetInt("Earning", 250);
  hood()->endPosition = true;
  world.StepSeconds(2.0f);
  EXPECT_EQ(hood()->mytime, runTime);
  EXPECT_FLOAT_EQ(hood()->passengerTime, 100.0f - Time::deltaTime()) << "stood still";
  EXPECT_EQ(runClock()->text, runText);
  EXPECT_EQ(passengerClock()->text, passengerText);
  EXPECT_EQ(GameObject::Find("Canvas/Earning")->GetComponent<Text>()->text, "0 xp");
  EXPECT_EQ(SceneManager::activeSceneName(), "Game Play");

  // The completion flag was kept through the pause, so a single frame is enough for the run to end
  // with it.
  hood()->isPause = false;
  world.Step();
  EXPECT_EQ(SceneManager::activeSceneName(), "Game Over");
  EXPECT_EQ(PreferenceStore::GetString("GameOver"), "LevelComplete");
  EXPECT_EQ(PreferenceStore::GetInt("Earning"), 250);
}

}  // namespace
}  // namespace testing
}  // namespace curbside
