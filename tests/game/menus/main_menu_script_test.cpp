// The lighter main-menu controller on a small screen of its own: the exit
// confirmation on the Back key, the direct background load and the links.
#include "game/menus/main_menu_script.h"

#include <gtest/gtest.h>

#include "game/menus/menu_test_support.h"

namespace curbside::testing {
namespace {

// The scene stores isExit as true on purpose, so the test can see the script clear it. Both panels
// start inactive and are bound to the script by name.
const char* const kScreen = R"({"objects": [
  {"name": "Menu", "components": [{"type": "MainMenuScript",
    "exitPanel": {"ref": "Exit"}, "loading": {"ref": "Loading"}, "isExit": true}]},
  {"name": "Exit", "active": false}, {"name": "Loading", "active": false}]})";

// The constructor loads the small scene and runs one frame, so a test body begins after the script
// has started.
class MainMenuScriptTest : public MenuTest {
 protected:
  MainMenuScriptTest() {
    world.LoadSceneText("Main Menu", kScreen);
    world.Step();
    MarkLog();
  }
  static MainMenuScript& menu() { return *Object("Menu").GetComponent<MainMenuScript>(); }
};

TEST_F(MainMenuScriptTest, TheBackKeyOpensAndClosesTheExitPanel) {
  EXPECT_FALSE(menu().isExit) << "cleared before the first frame";
  // Three presses go open, closed, open, which leaves the panel open for NoExit to close.
  for (const bool openAfter : {true, false, true}) {
    world.PressKey("escape");
    EXPECT_EQ(Object("Exit").activeSelf(), openAfter);
    EXPECT_EQ(menu().isExit, openAfter);
  }
  menu().NoExit();
  EXPECT_FALSE(Object("Exit").activeSelf());
  menu().YesExit();
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(MainMenuScriptTest, PlayLoadsTheShowroomDirectlyOnce) {
  menu().PlayFunction();
  // The repeated call must be ignored, or the list of requested scenes would hold two entries.
  menu().PlayFunction();
  EXPECT_TRUE(Object("Loading").activeSelf());
  EXPECT_EQ(loads.requested, std::vector<std::string>{"Vehicle Selection"});
}

TEST_F(MainMenuScriptTest, TheLinksOpenOnlyStoreAndWebAddresses) {
  menu().RateUsFun("market://details?id=org.example.curbside");
  menu().MoreApps("https://example.com/games");
  // A file address is neither opened nor passed over in silence: it is missing from the opened
  // links and leaves one refusal in the log.
  menu().MoreApps("file:///etc/passwd");
  EXPECT_EQ(LinesWith("Opening URL"),
            (std::vector<std::string>{"Opening URL market://details?id=org.example.curbside",
                                      "Opening URL https://example.com/games"}));
  EXPECT_EQ(LinesWith("Refused to open URL").size(), 1u);
}

}  // namespace
}  // namespace curbside::testing
