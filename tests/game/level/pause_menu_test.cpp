// The pause menu, the exit confirmation on the Back key and the ways out of
// a run, on the small level with its panels, two loading screens and the ad
// placement manager added.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_backend.h"
#include "game/ads/ads_loader.h"
#include "game/level/level_fixture.h"

namespace curbside::testing {
namespace {

// Extends the small level with menus, loading screens and an ad manager, then works the run
// controller through the Back key and its button methods. Each test compares the clicks heard, the
// ad counters, the time scale and the panels shown with what the action should leave. Clicks are
// counted by an audio backend installed for the fixture's lifetime and writing into the fixture's
// own counter. Start loads a run and clears that counter, and tests clear it again after opening a
// menu, so only the action under test is counted.
class ClickCounter final : public detail::AudioBackend {
 public:
  // Keeps a reference to the fixture's counter, so the backend must be replaced before the fixture
  // is gone; the fixture's destructor does that.
  explicit ClickCounter(int& clicks) : clicks_(clicks) {}
  void Play(const detail::AudioPlay& play) override {
    // Matches the clip name that PausableLevel gives the controller's buttonclick; other sounds
    // are ignored.
    if (play.clip == "ui_click") ++clicks_;
  }
  void Stop(int) override {}

 private:
  int& clicks_;
};

// The explicit object() matters: an empty pair of braces would become null, not an empty rect.
nlohmann::json Panel(const std::string& name) {
  return {{"name", name}, {"active", false}, {"rect", nlohmann::json::object()}};
}

nlohmann::json LoadingScreen(const std::string& name) {
  // References are full paths from the scene's root, so the screen only works as a direct child of
  // Canvas.
  const std::string at = "Canvas/" + name + "/";
  nlohmann::json screen = Panel(name);
  // In nlohmann's lists, a list of pairs that each start with a string becomes an object, and any
  // other list an array. The extra pair of braces is what makes this an array holding one
  // component.
  screen["components"] = {{{"type", "LoadingManager"},
                           {"loadingBar", {{"ref", at + "Bar"}}},
                           {"loadingText", {{"ref", at + "Percent"}}}}};
  screen["children"] = {
      {{"name", "Bar"}, {"rect", nlohmann::json::object()}, {"components", {{{"type", "Slider"}}}}},
      {{"name", "Percent"},
       {"rect", nlohmann::json::object()},
       {"components", {{{"type", "Text"}}}}}};
  return screen;
}

// The small level with what leaving it needs.
std::string PausableLevel(const LevelOptions& options) {
  // Working on the parsed scene lets the additions go to objects found by name, without touching
  // the fixture's text.
  nlohmann::json scene = nlohmann::json::parse(LevelSceneText(options));
  for (nlohmann::json& object : scene["objects"]) {
    if (object["name"] == "Canvas") {
      for (const char* name : {"PauseMenu", "ExitPanel", "NoVideo"}) {
        object["children"].push_back(Panel(name));
      }
      object["children"].push_back(LoadingScreen("LoadingGP"));
      object["children"].push_back(LoadingScreen("LoadingVS"));
    }
    if (object["name"] == "Hood") {
      // The run controller is the first and only component of "Hood", hence index 0.
      nlohmann::json& hood = object["components"][0];
      hood["buttonclick"] = "ui_click";
      hood["pauseMenu"] = {{"ref", "Canvas/PauseMenu"}};
      hood["exitpanel"] = {{"ref", "Canvas/ExitPanel"}};
      hood["noVideo"] = {{"ref", "Canvas/NoVideo"}};
      hood["loadingtoGP"] = {{"ref", "Canvas/LoadingGP"}};
      hood["loadingtoVS"] = {{"ref", "Canvas/LoadingVS"}};
    }
  }
  // Provides the AdsLoader instance that ads() dereferences.
  scene["objects"].push_back({{"name", "Advertising"}, {"components", {{{"type", "AdsLoader"}}}}});
  return scene.dump();
}

class PauseMenuTest : public LevelTest {
 protected:
  // The extra scenes are empty; they give the ways out something to load, so the tests can check
  // the active scene's name.
  PauseMenuTest() {
    detail::SetAudioBackend(std::make_unique<ClickCounter>(clicks));
    for (const char* scene : {"Main Menu", "Level Selection"}) {
      detail::AssetCatalog::Get().AddSceneText(scene, R"({"objects": []})");
    }
  }
  // The backend and the listener volume are global. The backend is swapped while `clicks` still
  // exists, and the volume goes back to 1 because a test may end in the silence of a pause.
  ~PauseMenuTest() override {
    detail::SetAudioBackend(detail::MakeLoggingAudioBackend());
    AudioListener::volume = 1.0f;
  }

  // A returning player's run (the Back key is handled) unless `on` says otherwise.
  void Start(int on = 1) {
    // Level and On are stored here directly, so the options carry level 0, and PausableLevel takes
    // only the clock and the target from them.
    PreferenceStore::SetInt("Level", 2);
    PreferenceStore::SetInt("On", on);
    world.LoadSceneText("Game Play", PausableLevel(LevelOptions(0)));
    world.Step();
    // Cleared after loading, so that nothing played during the start counts.
    clicks = 0;
  }
  static bool Shown(const char* path) {
    // The path must name an existing object, as the result is dereferenced unchecked.
    return GameObject::Find(std::string("Canvas/") + path)->activeSelf();
  }
  static AdsLoader& ads() { return *AdsLoader::instance; }
  void Back() { world.PressKey("escape"); }

  int clicks = 0;
};

TEST_F(PauseMenuTest, TheBackKeyFollowsItsRulesInOrder) {
  // The situation built up before the key press that is being judged.
  enum class Before { Running, PauseMenu, ExitPanel, Boarding };
  struct Case {
    const char* what;
    int on;
    Before before;
    int clicks;
    float timeScale;
    bool isPause;
    bool isExit;
    bool pauseMenu;
  };
  const Case cases[] = {
      {"a run without the flag (one that began with the tutorial) ignores it", 0, Before::Running,
       0, 1.0f, false, false, false},
      {"running: the exit confirmation opens", 1, Before::Running, 1, 0.001f, false, true, false},
      {"the exit confirmation closes again", 1, Before::ExitPanel, 1, 1.0f, false, false, false},
      {"paused: the run resumes, clicking twice", 1, Before::PauseMenu, 2, 1.0f, false, false,
       false},
      // The sequence keeps its hold on the clocks; the player may still leave.
      {"boarding: the exit confirmation opens", 1, Before::Boarding, 1, 0.001f, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.on);
    // Each situation is reached the way a player would, through the menu or a first Back press,
    // except boarding, where isPause alone stands for a playing sequence.
    if (c.before == Before::PauseMenu) hood()->pauseFunction();
    if (c.before == Before::ExitPanel) Back();
    if (c.before == Before::Boarding) hood()->isPause = true;
    world.Step();
    // Opening a menu clicks too, so those clicks are dropped. "Paused" then expects 2 from the
    // resume alone.
    clicks = 0;
    Back();
    world.Step();  // a change of the time scale shows from the next frame
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_FLOAT_EQ(Time::timeScale(), c.timeScale);
    EXPECT_EQ(hood()->isPause, c.isPause);
    EXPECT_EQ(hood()->isExit, c.isExit);
    EXPECT_EQ(Shown("ExitPanel"), c.isExit);
    EXPECT_EQ(Shown("PauseMenu"), c.pauseMenu);
  }
}

TEST_F(PauseMenuTest, UnderTheExitConfirmationTheClocksRunAtAThousandthUntilNo) {
  Start();
  hood()->picDone = true;
  Back();
  // Small clocks, whose floats resolve a thousandth of a frame.
  const float runClock = hood()->mytime = 5.0f;
  // Near 300 a float's steps are about 0.00003, wider than a thousandth of a 1/60 s frame
  // (0.000017), so the countdown would be lost in rounding or distorted. Near 5 the steps are
  // under a millionth.
  const float passengerClock = hood()->passengerTime = 5.0f;
  world.StepSeconds(10.0f);
  // Ten real seconds at a thousandth of full speed take 10 x 0.001 = 0.01 s off each clock.
  EXPECT_NEAR(runClock - hood()->mytime, 0.01f, 0.001f);
  EXPECT_NEAR(passengerClock - hood()->passengerTime, 0.01f, 0.001f);
  // The confirmation slows the world through the time scale alone; isPause stays free for the
  // pause menu and the boarding sequences.
  EXPECT_FALSE(hood()->isPause);

  hood()->No();
  // One click from the Back key, one from No.
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(Shown("ExitPanel"));
  EXPECT_FALSE(hood()->isExit);
  // The restored time scale applies from the next frame, so the measurement starts after it.
  world.Step();
  const float resumed = hood()->mytime;
  world.StepSeconds(1.0f);
  EXPECT_NEAR(resumed - hood()->mytime, 1.0f, 0.02f);
}

TEST_F(PauseMenuTest, PausingStopsTheRunSilencesItAndShowsOneAdvertisement) {
  Start();
  hood()->pauseFunction();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(ads().pauseCounter, 1);
  EXPECT_TRUE(hood()->isPause);
  EXPECT_TRUE(Shown("PauseMenu"));
  EXPECT_EQ(AudioListener::volume, 0.0f);
  world.Step();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
  const float runClock = hood()->mytime;
  world.StepSeconds(5.0f);
  // Exact equality is meant: the pause menu stops the clock outright, while the exit confirmation
  // lets it creep.
  EXPECT_EQ(hood()->mytime, runClock);

  hood()->pauseFunction();
  EXPECT_EQ(ads().pauseCounter, 1) << "a second press while paused does nothing";
  EXPECT_EQ(clicks, 1);
}

TEST_F(PauseMenuTest, ResumingTakesTheListenerVolumeFromTheStoredSound) {
  const struct {
    int sound;
    float volume;
  } cases[] = {{0, 1.0f}, {1, 0.0f}, {7, 0.0f}};  // other values leave the pause's silence
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sound);
    Start();
    PreferenceStore::SetInt("Sound", c.sound);
    hood()->pauseFunction();
    hood()->ResumeFun();
    EXPECT_EQ(AudioListener::volume, c.volume);
    EXPECT_FALSE(hood()->isPause);
    EXPECT_FALSE(Shown("PauseMenu"));
    world.Step();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  }
}

TEST_F(PauseMenuTest, ResumingLeavesABoardingSequenceItsHoldOnTheClocks) {
  const struct {
    const char* what;
    bool endsWhilePaused;
    bool isPause;
  } cases[] = {{"the sequence still plays", false, true},
               {"the sequence ended while paused", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    hood()->isPause = true;  // as a sequence sets it
    hood()->pauseFunction();
    // Resuming must not bring back a hold that has ended meanwhile: isPause goes true, then false
    // here, and has to stay false. In the other case it is still true and has to survive the
    // resume.
    if (c.endsWhilePaused) hood()->isPause = false;
    hood()->ResumeFun();
    EXPECT_EQ(hood()->isPause, c.isPause);
  }
}

TEST_F(PauseMenuTest, AStopOnTheMarkerWaitsWhilePaused) {
  Start();
  PlaceOn(spot(1, 0));  // level 2's pick-up marker
  // Ten frames are enough to start the gauge but not to fill it, so the pause falls in the middle
  // of the wait.
  world.Step(10);
  ASSERT_GT(gauge()->fillAmount, 0.0f);
  hood()->pauseFunction();
  world.Step(60);
  EXPECT_FALSE(hood()->passengerpicPanel1->gameObject->activeSelf()) << "no boarding";
  hood()->ResumeFun();
  // The wait goes on after the resume and completes within these 30 frames, though 60 paused ones
  // did not finish it.
  world.Step(30);
  EXPECT_TRUE(hood()->passengerpicPanel1->gameObject->activeSelf());
  EXPECT_TRUE(hood()->isPause) << "held by the boarding";
}

TEST_F(PauseMenuTest, EveryWayOutPassesItsPlacementThenLoadsBehindItsLoadingScreen) {
  struct Case {
    const char* what;
    // Pointers to members let one loop run the three exits: the method to call, and the ad counter
    // it must raise.
    void (HoodScript::*operation)();
    int AdsLoader::*counter;
    const char* loadingScreen;
    const char* scene;
    float timeScale;  // once the scene has loaded
  };
  const Case cases[] = {
      {"home", &HoodScript::MenuFun, &AdsLoader::pauseCounter, "LoadingVS", "Main Menu", 1.0f},
      {"restart", &HoodScript::RestartFun, &AdsLoader::pauseRestartCounter, "LoadingGP",
       "Game Play", 1.0f},
      // Left for the level list to set back.
      {"yes", &HoodScript::Yes, &AdsLoader::pauseHomeCounter, "LoadingVS", "Level Selection",
       0.001f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    // Yes belongs to the exit confirmation, the other two to the pause menu, so each exit is taken
    // from its own menu.
    if (c.operation == &HoodScript::Yes) {
      Back();
    } else {
      hood()->pauseFunction();
    }
    // Read after the menu has opened, because pausing raises pauseCounter as well. For "home" it
    // is already 1 here, and leaving must make it 2.
    const int before = ads().*c.counter;
    clicks = 0;
    (hood()->*c.operation)();
    EXPECT_EQ(ads().*c.counter, before + 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Shown(c.loadingScreen));

    // Once on the way out, nothing more: no second advertisement or load,
    // and the Back key opens nothing over the loading screen.
    (hood()->*c.operation)();
    Back();
    EXPECT_EQ(ads().*c.counter, before + 1);
    EXPECT_EQ(clicks, 1);
    // Leaves time for the loading screen to finish and the scene to change; until then the old
    // controller is still there to receive the repeated calls.
    world.StepSeconds(1.0f);
    EXPECT_EQ(SceneManager::activeSceneName(), c.scene);
    EXPECT_FLOAT_EQ(Time::timeScale(), c.timeScale);
    EXPECT_TRUE(PreferenceStore::GetString("GameOver").empty()) << "no outcome stored";
  }
}

// A run already won (its last drop-off still playing) that is left through
// the pause menu is banked on the way, not held until the next start.
TEST_F(PauseMenuTest, LeavingAWonRunBanksItOnTheWay) {
  for (void (HoodScript::*leave)() : {&HoodScript::MenuFun, &HoodScript::RestartFun}) {
    // Stored anew in each round, since the round before left 1250 and level 3 behind.
    PreferenceStore::SetInt("TotalEarning", 1000);
    PreferenceStore::SetInt("UnlockedLevel", 2);
    Start();
    // Records the win of level 2 with 250 earned, without playing the run. Leaving must then add
    // 1000 + 250 and unlock level 3.
    hood()->RecordWin(250);
    hood()->pauseFunction();
    (hood()->*leave)();
    EXPECT_EQ(PreferenceStore::GetInt("TotalEarning"), 1250);
    EXPECT_EQ(PreferenceStore::GetInt("UnlockedLevel"), 3);
    // Both records are back at 0 once the win is banked, so the scene that loads next finds
    // nothing to add a second time.
    EXPECT_EQ(PreferenceStore::GetInt("WonLevel"), 0);
    EXPECT_EQ(PreferenceStore::GetInt("Earning"), 0);
    world.StepSeconds(1.0f);
    EXPECT_EQ(PreferenceStore::GetInt("TotalEarning"), 1250) << "banked once";
  }
}

}  // namespace
}  // namespace curbside::testing
