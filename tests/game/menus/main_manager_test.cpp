// The main menu as shipped in assets/scenes/Main Menu.json: the first start,
// the Back key's rules, the ways out and the balance.
#include "game/menus/main_manager.h"

#include <gtest/gtest.h>

#include "game/menus/main_menu_script.h"
#include "game/menus/menu_test_support.h"
#include "game/settings/game_settings_manager.h"
#include "platform/vehicle.h"

namespace curbside::testing {
namespace {

// The fixture for the shipped main menu. Tests fill the preference store, load the scene, press
// buttons by path or the escape key, and read the result from the panels, the flags of the
// manager, the store, the log and the recorded scene loads. The order is store first, then load,
// because the first-start panels and the saved settings are taken from the store as the menu
// opens.
class MainMenuTest : public MenuTest {
 protected:
  // Quality, control style and volume are static and outlive a test. Tests here change them
  // through the settings, so they are put back for whichever test runs next.
  ~MainMenuTest() override {
    QualitySettings::SetQualityLevel(2);
    VehicleInput::mode = VehicleInputMode::TouchButtons;
    AudioListener::volume = 1.0f;
  }

  // A returning player unless the test says otherwise.
  void Open(bool firstStart = false) {
    // A mark of 1 means that the policy or the hand has been dealt with. For a first start nothing
    // is written, and the marks stay as the test finds them.
    if (!firstStart) {
      PreferenceStore::SetInt("FirstTime", 1);
      PreferenceStore::SetInt("hand", 1);
    }
    LoadShipped("Main Menu");
    MarkLog();
  }
  // Looks the manager up at each call. A reference kept across another load would point into the
  // scene that was replaced.
  static MainManager& menu() { return *Object("Menu").GetComponent<MainManager>(); }
  static bool Shown(const std::string& panel) { return Object("Canvas/" + panel).activeSelf(); }
  static bool SoundSourceOn() { return Object("Sounds").activeSelf(); }
};

TEST_F(MainMenuTest, AFirstStartShowsThePolicyAndTheHandUntilEachIsDoneOnce) {
  Time::SetTimeScale(0.001f);
  Open(/*firstStart=*/true);
  EXPECT_TRUE(Shown("PrivacyPolicyPanel"));
  EXPECT_TRUE(Shown("Hand"));
  EXPECT_FALSE(menu().isPrivacyPolicy) << "the first-start policy is not one Back may close";
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

  Press("Canvas/PrivacyPolicyPanel/Card/Accept");
  Press("Canvas/Hand");
  EXPECT_FALSE(Shown("PrivacyPolicyPanel"));
  EXPECT_FALSE(Shown("Hand"));
  EXPECT_EQ(PreferenceStore::GetInt("FirstTime"), 1);
  EXPECT_EQ(PreferenceStore::GetInt("hand"), 1);

  // Loads the scene without Open, which would write both marks itself and hide whether Accept and
  // the hand had stored them.
  LoadShipped("Main Menu");
  EXPECT_FALSE(Shown("PrivacyPolicyPanel"));
  EXPECT_FALSE(Shown("Hand"));
}

TEST_F(MainMenuTest, OnlyAStoredOneKeepsThePolicyAndTheHandAway) {
  // Neither "not zero" nor "above zero" would do as the check: 2 and -1 must show both panels just
  // as 0 does.
  for (int stored : {0, 2, -1}) {
    SCOPED_TRACE(stored);
    PreferenceStore::SetInt("FirstTime", stored);
    PreferenceStore::SetInt("hand", stored);
    // Open is passed over here as well, since it would replace the stored value with 1.
    LoadShipped("Main Menu");
    EXPECT_TRUE(Shown("PrivacyPolicyPanel"));
    EXPECT_TRUE(Shown("Hand"));
  }
}

// Each case opens panels with the screen's own buttons, then presses Back.
TEST_F(MainMenuTest, TheBackKeyClosesTheOnePanelThatIsOpen) {
  // One row of the Back key's rules. With no panel open Back opens the exit panel, with exactly
  // one it closes that one, and with two it changes nothing.
  struct Case {
    const char* name;
    std::vector<std::string> open;  // buttons pressed first
    std::vector<std::string> shownAfter;
    std::vector<std::string> hiddenAfter;
    bool exitFlagAfter;
  };
  const Case cases[] = {
      {"nothing open", {}, {"ExitPanel"}, {}, true},
      {"exit", {"Canvas/Footer/Exit"}, {}, {"ExitPanel"}, false},
      {"settings", {"Canvas/Options/Settings"}, {}, {"SettingsPanel"}, false},
      {"policy on request", {"Canvas/Footer/PrivacyPolicy"}, {}, {"PrivacyPolicyPanel"}, false},
      {"free cash", {"Canvas/TopBar/FreeCash"}, {}, {"FreeCashPanel"}, false},
      {"exit over settings",
       {"Canvas/Options/Settings", "Canvas/Footer/Exit"},
       {"ExitPanel", "SettingsPanel"},
       {},
       true},
      {"policy over free cash",
       {"Canvas/TopBar/FreeCash", "Canvas/Footer/PrivacyPolicy"},
       {"FreeCashPanel", "PrivacyPolicyPanel"},
       {},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    for (const std::string& button : c.open) Press(button);
    world.PressKey("escape");
    for (const std::string& panel : c.shownAfter) EXPECT_TRUE(Shown(panel)) << panel;
    for (const std::string& panel : c.hiddenAfter) EXPECT_FALSE(Shown(panel)) << panel;
    const MainManager& m = menu();
    EXPECT_EQ(m.isExit, c.exitFlagAfter);
    // The three flags below share one rule. With at most one panel opened they must all be false
    // after Back. With two, each follows its own panel: for exit over settings, isSetting stays
    // true and the other two are false.
    const bool twoOpen = c.open.size() > 1;
    EXPECT_EQ(m.isSetting, twoOpen && Shown("SettingsPanel"));
    EXPECT_EQ(m.isPrivacyPolicy, twoOpen && Shown("PrivacyPolicyPanel"));
    EXPECT_EQ(m.isFreeCash, twoOpen && Shown("FreeCashPanel"));
    // Closing the policy that was opened on request must leave the stored acceptance alone.
    EXPECT_EQ(PreferenceStore::GetInt("FirstTime"), 1);
    EXPECT_TRUE(loads.requested.empty());
  }
}

TEST_F(MainMenuTest, BackOverTheFirstStartPolicyOpensAndClosesTheExitPanelOnly) {
  Open(/*firstStart=*/true);
  // The first-start policy does not set isPrivacyPolicy, so to Back no panel is open: the first
  // press opens the exit panel and the second closes it. FirstTime stays 0, as the policy has not
  // been accepted.
  world.PressKey("escape");
  EXPECT_TRUE(Shown("ExitPanel"));
  EXPECT_TRUE(Shown("PrivacyPolicyPanel"));
  world.PressKey("escape");
  EXPECT_FALSE(Shown("ExitPanel"));
  EXPECT_TRUE(Shown("PrivacyPolicyPanel"));
  EXPECT_EQ(PreferenceStore::GetInt("FirstTime"), 0);
}

TEST_F(MainMenuTest, BackOnTheSettingsDiscardsThePreviewAndCloseKeepsIt) {
  for (const bool back : {true, false}) {
    SCOPED_TRACE(back ? "Back key" : "OnSettingNo");
    Open();
    Press("Canvas/Options/Settings");
    Press("Canvas/SettingsPanel/Card/Sound/Off");
    Press("Canvas/SettingsPanel/Card/Controls/Tilt");
    // The Off button works at once as a preview, before anything is saved. Without this check, the
    // Back case could pass although the sound had never been switched off.
    ASSERT_FALSE(SoundSourceOn());
    if (back) {
      world.PressKey("escape");
    } else {
      menu().OnSettingNo();
    }
    EXPECT_FALSE(Shown("SettingsPanel"));
    EXPECT_FALSE(menu().isSetting);
    // The two ways out differ here: Back brings the sound and the touch buttons back, while
    // OnSettingNo leaves the sound off and tilt in force.
    EXPECT_EQ(SoundSourceOn(), back);
    EXPECT_EQ(VehicleInput::mode, back ? VehicleInputMode::TouchButtons : VehicleInputMode::Tilt);
    // Neither way saves. The store keeps 0 for both settings even where the preview stays in
    // effect.
    EXPECT_EQ(PreferenceStore::GetInt("Sound"), 0);
    EXPECT_EQ(PreferenceStore::GetInt("Controls"), 0);
  }
}

TEST_F(MainMenuTest, OpeningAPanelPunchesItsCard) {
  for (const char* button : {"Canvas/Options/Settings", "Canvas/Footer/Exit"}) {
    SCOPED_TRACE(button);
    Open();
    Press(button);
    // Looks at the card shortly after the press, while the punch still has it enlarged to more
    // than 1.2 times.
    world.StepSeconds(0.1f);
    const std::string panel =
        std::string(button) == "Canvas/Options/Settings" ? "SettingsPanel" : "ExitPanel";
    EXPECT_GT(Object("Canvas/" + panel + "/Card").transform->localScale().x, 1.2f);
  }
}

TEST_F(MainMenuTest, TheBalanceFollowsTheStoreTheNextFrame) {
  Open();
  EXPECT_EQ(TextOf("Canvas/TopBar/Balance"), "0 xp");
  PreferenceStore::SetInt("TotalEarning", 1250);
  world.Step();
  EXPECT_EQ(TextOf("Canvas/TopBar/Balance"), "1250 xp");
}

TEST_F(MainMenuTest, PlayLeavesForTheShowroomOnceBehindTheLoadingScreen) {
  Open();
  Press("Canvas/Play");
  EXPECT_TRUE(Shown("Loading"));
  // The second Play and the Back key both come after the menu has begun to leave. Neither may add
  // a load, and Back may not open the exit panel.
  Press("Canvas/Play");
  world.PressKey("escape");
  EXPECT_EQ(loads.requested, std::vector<std::string>{"Vehicle Selection"});
  EXPECT_FALSE(Shown("ExitPanel")) << "Back waits while the screen leaves";
}

TEST_F(MainMenuTest, TheLinksOpenTheStorePagesAndYesQuits) {
  Open();
  Press("Canvas/Options/RateUs");
  Press("Canvas/Options/MoreGames");
  // The pages are checked through the lines that opening an address writes to the log, in the
  // order of the presses.
  EXPECT_EQ(
      LinesWith("Opening URL"),
      (std::vector<std::string>{std::string("Opening URL market://details?id=") + kTestIdentifier,
                                "Opening URL " + Application::moreGamesAddress()}));
  EXPECT_FALSE(Application::quitRequested());
  Press("Canvas/Footer/Exit");
  Press("Canvas/ExitPanel/Card/No");
  EXPECT_FALSE(Application::quitRequested());
  // No has closed the panel, so it is opened again before Yes. The quit flag is read after each
  // step to show that Yes alone sets it.
  Press("Canvas/Footer/Exit");
  Press("Canvas/ExitPanel/Card/Yes");
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(MainMenuTest, FreeCashSaysWhyNoVideoComes) {
  struct Case {
    RuntimePlatform platform;
    bool online;
    const char* toast;
    bool panelOpenAfter;
    int freeCashMark;
  };
  const Case cases[] = {
      {RuntimePlatform::Android, false, "Toast: No Internet Available", true, 0},
      {RuntimePlatform::LinuxPlayer, true, "Toast: Sorry! No Video Available", false, 0},
      {RuntimePlatform::Android, true, "NetworkA rewarded shown", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toast);
    // Cleared for each case so that the mark read at the end comes from this case's own press.
    PreferenceStore::SetInt("FreeCash", 0);
    Open();
    // Set after the menu has opened, so it is the state at the time of the press that decides
    // which answer comes.
    SetPlatform(c.platform, c.online);
    Press("Canvas/TopBar/FreeCash");
    Press("Canvas/FreeCashPanel/Card/Watch");
    EXPECT_EQ(LinesWith(c.toast).size(), 1u);
    EXPECT_EQ(Shown("FreeCashPanel"), c.panelOpenAfter);
    EXPECT_EQ(PreferenceStore::GetInt("FreeCash"), c.freeCashMark);
  }
}

// The panel's manager runs as the menu opens, so saved choices are in effect
// on every visit, not only once the panel is opened.
TEST_F(MainMenuTest, TheStoredQualityAndControlStyleApplyAsTheMenuOpens) {
  // Both choices are stored before the load, and no button is pressed afterwards. The values 1 and
  // 2 must reach the quality level and the control style although the panel stays hidden.
  PreferenceStore::SetInt("Graphics", 1);
  PreferenceStore::SetInt("Controls", 2);
  Open();
  EXPECT_FALSE(Shown("SettingsPanel"));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_EQ(VehicleInput::mode, VehicleInputMode::Tilt);
}

// A stored choice the panel does not offer is taken as the nearest one it
// does (7 is "off"), so the listener follows what the panel shows.
TEST_F(MainMenuTest, TheMenuAppliesTheStoredSoundToTheListener) {
  // The volume before differs from the volume after in each case, so a menu that left the listener
  // alone would fail. A stored 0 means sound on and 1 means off.
  struct Case {
    int sound;
    float volumeBefore;
    float volumeAfter;
  };
  for (const Case& c : {Case{0, 0.0f, 1.0f}, Case{1, 1.0f, 0.0f}, Case{7, 0.4f, 0.0f}}) {
    SCOPED_TRACE(c.sound);
    PreferenceStore::SetInt("Sound", c.sound);
    AudioListener::volume = c.volumeBefore;
    Open();
    EXPECT_FLOAT_EQ(AudioListener::volume, c.volumeAfter);
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
  }
}

}  // namespace
}  // namespace curbside::testing
