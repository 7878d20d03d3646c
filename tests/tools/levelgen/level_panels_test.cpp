// The level scene's tutorial and pause panels as a player meets them, at a
// landscape (16:9) and a portrait (9:16) display: every button works where
// it is drawn, texts fit their fields and nothing the tutorial points at
// lies under its explanation.
#include <gtest/gtest.h>

#include "engine/scene/scene_loads.h"
#include "game/level/hood_script.h"
#include "game/menus/layout_check.h"
#include "game/presentation/tutorial.h"
#include "support/test_world.h"

namespace curbside {
namespace {

using testing::Display;
using testing::kDisplays;

// The order matters: the walk through the tutorial presses Next on each in turn and expects the
// following name to be the one shown. Each name also gives the path of its explanation, as in
// "Map" and "MapIndicator".
const char* const kTutorialElements[] = {"Map",         "Clock", "Pause", "Camera", "Horn",
                                         "Accelerator", "Brake", "Left",  "Right",  "PickAndDrop"};

GameObject* Find(const std::string& path) {
  return GameObject::Find(path);
}

// Every TEST_P below runs once for each display, with a fixture and so a world of its own, and
// must call Load before it looks for a widget.
class LevelPanels : public ::testing::TestWithParam<Display> {
 protected:
  LevelPanels()
      : world_(detail::RuntimeOptions{.width = GetParam().width, .height = GetParam().height}) {}

  // `on` chooses the start: 0 opens the tutorial, 1 goes straight to the controls. The step lets
  // the loaded scene run once before a test looks at it.
  void Load(int on) {
    PreferenceStore::SetInt("Level", 1);
    PreferenceStore::SetInt("On", on);
    detail::LoadSceneNow("Game Play");
    world_.Step();
  }
  // A click where the player sees the widget; whatever lies on top gets it.
  void Press(const std::string& path) {
    const Rect rect = Find(path)->GetComponent<RectTransform>()->screenRect();
    world_.Click({rect.x + rect.width / 2, rect.y + rect.height / 2});
  }
  std::vector<std::string> TextFaults() {
    // Stepping first brings the draw list up to date with whatever the test has just opened or
    // pressed.
    world_.Step();
    return testing::TextLayoutFaults(world_.drawList());
  }
  static std::vector<std::string> Faults(const std::vector<std::string>& row) {
    return testing::RowFaults(row, GetParam().width, GetParam().height);
  }

  testing::TestWorld world_;
};

TEST_P(LevelPanels, AFirstTimePlayerOfLevelOneIsWalkedThroughTheTenControls) {
  Load(0);
  const HoodScript& hood = *HoodScript::instance;
  ASSERT_TRUE(Find("Canvas/Tutorial")->activeSelf());
  EXPECT_FALSE(Find("Canvas/Controls")->activeSelf());
  // In a run without the tutorial the same key opens the exit panel, as the pause menu test shows.
  world_.PressKey("escape");
  EXPECT_FALSE(hood.isExit) << "no Back key in a tutorial run";

  std::vector<std::string> shown;
  for (const char* element : kTutorialElements) {
    SCOPED_TRACE(element);
    const std::string at = std::string("Canvas/Tutorial/") + element;
    ASSERT_TRUE(Find(at)->activeSelf());
    ASSERT_TRUE(Find(at + "Indicator")->activeSelf());
    // The element joins the list before the row is built, so its card must clear the very thing it
    // explains as well as all the earlier ones. At "Pause", the third, the row holds the card,
    // Skip, Map, Clock and Pause.
    shown.push_back(at);
    std::vector<std::string> row = {at + "Indicator/Card", "Canvas/Tutorial/Skip"};
    row.insert(row.end(), shown.begin(), shown.end());
    EXPECT_EQ(Faults(row), std::vector<std::string>{});
    EXPECT_EQ(TextFaults(), std::vector<std::string>{});
    Press(at + "Indicator/Card/Next");
    EXPECT_FALSE(Find(at + "Indicator")->activeSelf());
    // The explanation closes at once, but the next one is given 0.3 seconds to appear before the
    // loop asserts it. After the tenth the same wait comes before the closing checks.
    world_.StepSeconds(0.3f);
  }
  // Finishing stores the value that Load(1) sets by hand, so a later start finds the tutorial
  // done.
  EXPECT_EQ(PreferenceStore::GetInt("On"), 1);
  EXPECT_FALSE(Find("Canvas/Tutorial")->activeSelf());
  EXPECT_TRUE(Find("Canvas/Controls")->activeSelf());
  EXPECT_FALSE(hood.isTutorial) << "for the rest of this run";
}

TEST_P(LevelPanels, SkipEndsTheTutorial) {
  Load(0);
  // Skipping from the first card must leave the same state as walking through all ten.
  Press("Canvas/Tutorial/Skip");
  EXPECT_EQ(PreferenceStore::GetInt("On"), 1);
  EXPECT_FALSE(Find("Canvas/Tutorial")->activeSelf());
  EXPECT_TRUE(Find("Canvas/Controls")->activeSelf());
}

TEST_P(LevelPanels, ThePauseMenuExitConfirmationAndNoVideoNoticeWorkWhereTheyAreDrawn) {
  Load(1);
  HoodScript& hood = *HoodScript::instance;
  Press("Canvas/HUD/Pause");
  ASSERT_TRUE(hood.isPause);
  ASSERT_TRUE(Find("Canvas/PauseMenu")->activeSelf());
  EXPECT_EQ(TextFaults(), std::vector<std::string>{});
  EXPECT_EQ(Faults({"Canvas/PauseMenu/Card/Title", "Canvas/PauseMenu/Card/Resume",
                    "Canvas/PauseMenu/Card/Restart", "Canvas/PauseMenu/Card/Home"}),
            std::vector<std::string>{});
  // Each panel is closed before the next is opened, because a panel still on top would take the
  // clicks meant for what lies below.
  Press("Canvas/PauseMenu/Card/Resume");
  EXPECT_FALSE(hood.isPause);
  EXPECT_FALSE(Find("Canvas/PauseMenu")->activeSelf());

  world_.PressKey("escape");
  ASSERT_TRUE(Find("Canvas/ExitPanel")->activeSelf());
  EXPECT_EQ(TextFaults(), std::vector<std::string>{});
  EXPECT_EQ(Faults({"Canvas/ExitPanel/Card/Title", "Canvas/ExitPanel/Card/Yes",
                    "Canvas/ExitPanel/Card/No"}),
            std::vector<std::string>{});
  Press("Canvas/ExitPanel/Card/No");
  EXPECT_FALSE(hood.isExit);
  EXPECT_FALSE(Find("Canvas/ExitPanel")->activeSelf());

  // The notice is switched on directly through the script's field, and the text check's step then
  // runs before its button is pressed.
  hood.noVideo->SetActive(true);
  EXPECT_EQ(TextFaults(), std::vector<std::string>{});
  Press("Canvas/NoVideo/Card/Ok");
  EXPECT_FALSE(Find("Canvas/NoVideo")->activeSelf());

  // Restart comes last because it leaves the level for the loading screen.
  Press("Canvas/HUD/Pause");
  Press("Canvas/PauseMenu/Card/Restart");
  EXPECT_TRUE(Find("Canvas/LoadingToGamePlay")->activeSelf());
}

// GoogleTest allows only letters, digits and underscores in these names, so "16:9" itself cannot
// be used. Every display other than "16:9" is called Portrait, and names must be unique, so a
// third display needs a name of its own here.
std::string DisplayName(const ::testing::TestParamInfo<Display>& param) {
  return std::string(param.param.name) == "16:9" ? "Landscape" : "Portrait";
}
INSTANTIATE_TEST_SUITE_P(Displays, LevelPanels, ::testing::ValuesIn(kDisplays), DisplayName);

}  // namespace
}  // namespace curbside
