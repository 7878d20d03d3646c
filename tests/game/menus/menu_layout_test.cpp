// The menu screens at a landscape (16:9) and a portrait (9:16) display:
// their texts fit their fields and their rows of buttons stay apart and on
// the screen, with every panel shown.
#include <gtest/gtest.h>

#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_loads.h"
#include "game/menus/layout_check.h"
#include "game/menus/level_selection.h"
#include "game/menus/stand_camera.h"
#include "support/test_world.h"

namespace curbside::testing {
namespace {

// Switches on objects that the scene may keep hidden, so that their texts are drawn and measured.
// Each path must name an existing object, since the result of Find is used without a check. The
// draw list changes with the next frame, so a Step has to follow before the texts are checked.
void ShowAll(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) GameObject::Find(path)->SetActive(true);
}

TEST(MenuLayout, TheResultScreenFitsLandscapeAndPortrait) {
  for (const Display& display : kDisplays) {
    SCOPED_TRACE(display.name);
    // A new world for each display, as the size is fixed when the world is made. The draw list is
    // asked for explicitly because the texts are checked from it and no window is opened.
    TestWorld world(detail::RuntimeOptions{
        .width = display.width, .height = display.height, .drawListWithoutDisplay = true});
    // The store is filled before the load, so that the result screen opens with an outcome and
    // with long figures to fit.
    PreferenceStore::SetString("GameOver", "LevelComplete");
    PreferenceStore::SetInt("Earning", 9999);
    PreferenceStore::SetInt("Time", 1520);
    detail::LoadSceneNow("Game Over");
    // The other outcomes are switched on next to the completed one, so that a single frame holds
    // the texts of them all.
    ShowAll({"Canvas/Outcomes/TimeUp", "Canvas/Outcomes/Crash"});
    world.Step();
    // Compared with an empty list instead of asking whether it is empty, so that a failure prints
    // the texts at fault.
    EXPECT_EQ(TextLayoutFaults(world.drawList()), std::vector<std::string>{});
    // RowFaults compares each pair of widgets on both axes, so it serves for columns as well as
    // for rows. The first group here is such a column.
    for (const std::vector<std::string>& row :
         {std::vector<std::string>{"Canvas/Outcomes", "Canvas/Stats", "Canvas/Buttons"},
          {"Canvas/Buttons/Home", "Canvas/Buttons/Restart", "Canvas/Buttons/Next"},
          {"Canvas/RateUs/Card/Rate", "Canvas/RateUs/Card/Close"}}) {
      EXPECT_EQ(RowFaults(row, display.width, display.height), std::vector<std::string>{});
    }
  }
}

TEST(MenuLayout, TheLevelListFitsLandscapeAndPortraitWithEveryObjective) {
  for (const Display& display : kDisplays) {
    SCOPED_TRACE(display.name);
    TestWorld world(detail::RuntimeOptions{
        .width = display.width, .height = display.height, .drawListWithoutDisplay = true});
    // With 15 unlocked the list opens on its last page, and the balance below has five digits to
    // fit in the top bar.
    PreferenceStore::SetInt("UnlockedLevel", 15);
    PreferenceStore::SetInt("TotalEarning", 99999);
    detail::LoadSceneNow("Level Selection");
    ShowAll({"Canvas/FreeCashPanel"});
    world.StepSeconds(1.5f);  // the opening moves of the pages are over
    // Taken after the load, since the instance belongs to the scene that has just been opened.
    const LevelSelection& list = *LevelSelection::instance;
    // Every button with all its markers, on its page brought on screen.
    for (const Ref<GameObject>& button : list.levelsHolder) {
      // Lock, completed, newest and highlight never all show together in play. Switching all
      // children on at once checks each marker's text in the same frames.
      for (int child = 0; child < button->transform->childCount(); ++child) {
        button->transform->GetChild(child)->gameObject->SetActive(true);
      }
    }
    for (std::size_t page = 0; page < list.chapterNum.size(); ++page) {
      for (std::size_t other = 0; other < list.chapterNum.size(); ++other) {
        // Places the pages directly instead of pressing the arrows. At 2000 a page lies beyond
        // both widths, 1280 and 720, and TextLayoutFaults passes over texts that are wholly off
        // the screen, so just the current page is checked.
        list.chapterNum[other]->anchoredPosition.x = other == page ? 0.0f : 2000.0f;
      }
      for (const std::string& objective : list.perLevelTargets) {
        // Puts each objective in whole, without choosing its level or waiting for the typing. A
        // Step per objective is needed because the check reads the last drawn frame.
        GameObject::Find("Canvas/Objective")->GetComponent<Text>()->text = objective;
        world.Step();
        EXPECT_EQ(TextLayoutFaults(world.drawList()), std::vector<std::string>{})
            << "page " << page;
      }
      // Builds the row from what the page really holds, between the two arrows. The last page has
      // three levels and so gives five widgets, a full page six. Buttons that touched an arrow's
      // area would be reported as overlapping.
      std::vector<std::string> row = {"Canvas/Left"};
      for (Transform* button : {list.chapterNum[page]->transform}) {
        for (int i = 0; i < button->childCount(); ++i)
          row.push_back(button->GetChild(i)->gameObject->path());
      }
      row.push_back("Canvas/Right");
      EXPECT_EQ(RowFaults(row, display.width, display.height), std::vector<std::string>{});
    }
    // The first group is the column from the top bar down to Play. The others are the top bar and
    // the buttons of the panel, which do not depend on the page and are checked once per display.
    for (const std::vector<std::string>& row :
         {std::vector<std::string>{"Canvas/TopBar", "Canvas/Pages", "Canvas/ObjectiveTitle",
                                   "Canvas/Objective", "Canvas/Play"},
          {"Canvas/TopBar/Back", "Canvas/TopBar/Title", "Canvas/TopBar/Balance",
           "Canvas/TopBar/FreeCash"},
          {"Canvas/FreeCashPanel/Card/Watch", "Canvas/FreeCashPanel/Card/Close"}}) {
      EXPECT_EQ(RowFaults(row, display.width, display.height), std::vector<std::string>{});
    }
  }
}

// Both showrooms, with a vehicle owned (Owned, Play) and one locked (the
// lock, price, tag and Buy) on display, and both panels open.
TEST(MenuLayout, TheShowroomsFitLandscapeAndPortrait) {
  // What differs between the two showrooms: the asset set to load, the widgets that stand above
  // one another and the groups that stand side by side. Both lists go through the same RowFaults
  // check.
  struct Showroom {
    const char* sceneSet;
    std::vector<std::string> column;  // top to bottom
    std::vector<std::vector<std::string>> rows;
  };
  const std::vector<std::string> topBar = {"Canvas/TopBar/Back", "Canvas/TopBar/Title",
                                           "Canvas/TopBar/Balance", "Canvas/TopBar/FreeCash"};
  const std::vector<std::string> freeCash = {"Canvas/FreeCashPanel/Card/Watch",
                                             "Canvas/FreeCashPanel/Card/Close"};
  const Showroom showrooms[] = {
      {"",
       {"Canvas/TopBar", "Canvas/Tags", "Canvas/Lock", "Canvas/Name", "Canvas/Figures/Speed",
        "Canvas/Figures/Handling", "Canvas/Figures/Acceleration", "Canvas/Figures/Grip",
        "Canvas/Buy"},
       {topBar,
        freeCash,
        {"Canvas/Left", "Canvas/Lock", "Canvas/Right"},
        {"Canvas/Price", "Canvas/Buy"},
        {"Canvas/Owned", "Canvas/Play"}}},
      {"placement-test",
       {"Canvas/TopBar", "Canvas/Details/SmallVan/Name", "Canvas/Details/SmallVan/Speed",
        "Canvas/Details/SmallVan/Handling", "Canvas/Details/SmallVan/Acceleration",
        "Canvas/Details/SmallVan/Grip", "Canvas/Buy"},
       {topBar, freeCash, {"Canvas/Left", "Canvas/Right"}, {"Canvas/Prices/Price5", "Canvas/Buy"}}},
  };
  for (const Display& display : kDisplays) {
    for (const Showroom& showroom : showrooms) {
      SCOPED_TRACE(std::string(display.name) + " " + showroom.sceneSet);
      TestWorld world(detail::RuntimeOptions{
          .width = display.width, .height = display.height, .drawListWithoutDisplay = true});
      std::vector<std::string> sets;
      if (*showroom.sceneSet) sets.push_back(showroom.sceneSet);
      // The catalog is shared by the whole process, so it is configured anew for each showroom and
      // before the load. Otherwise the set of the previous round would still be in force. An empty
      // sceneSet adds no entry to the sets.
      detail::AssetCatalog::Get().Configure(CURBSIDE_ASSET_DIR, sets);
      PreferenceStore::SetInt("TotalEarning", 99999);
      detail::LoadSceneNow("Vehicle Selection");
      world.Step();
      // The vehicle on display at the opening is the owned one; its texts are checked before the
      // presses below replace it.
      EXPECT_EQ(TextLayoutFaults(world.drawList()), std::vector<std::string>{}) << "owned";
      // Five steps to the right lead from the owned vehicle to a locked one, whose price and Buy
      // button are then on display.
      for (int p = 0; p < 5; ++p) GameObject::Find("Canvas/Right")->GetComponent<Button>()->Press();
      // The two showrooms name the panel for too little cash differently, so the path depends on
      // the set.
      ShowAll({"Canvas/FreeCashPanel",
               *showroom.sceneSet ? "Canvas/InsufficientPanel" : "Canvas/InsufficientCash"});
      world.Step();
      EXPECT_EQ(TextLayoutFaults(world.drawList()), std::vector<std::string>{}) << "locked";
      EXPECT_EQ(RowFaults(showroom.column, display.width, display.height),
                std::vector<std::string>{});
      for (const std::vector<std::string>& row : showroom.rows) {
        EXPECT_EQ(RowFaults(row, display.width, display.height), std::vector<std::string>{});
      }
    }
  }
}

// The stand's camera keeps the width of the plinth in view: as laid out on
// a wide screen, widened on a tall one.
TEST(MenuLayout, TheShowroomStandFitsAcrossLandscapeAndPortrait) {
  for (const Display& display : kDisplays) {
    SCOPED_TRACE(display.name);
    TestWorld world(detail::RuntimeOptions{
        .width = display.width, .height = display.height, .drawListWithoutDisplay = true});
    detail::LoadSceneNow("Vehicle Selection");
    world.Step();
    const GameObject& eye = *GameObject::Find("Stage/Camera");
    const auto& fit = *eye.GetComponent<StandCamera>();
    const float fieldOfView = eye.GetComponent<Camera>()->fieldOfView;
    const float distance =
        glm::length(fit.stand->transform->position() - eye.transform->position());
    const float aspect = static_cast<float>(display.width) / static_cast<float>(display.height);
    // The field of view is vertical: half its tangent span times the aspect gives the span across.
    // At 50 degrees and 16:9 that is 0.466 * 1.778 = 0.83 per unit of distance, but at 9:16 just
    // 0.466 * 0.5625 = 0.26. This is why a tall screen needs a wider angle.
    const float halfWidthInView = std::tan(glm::radians(fieldOfView) * 0.5f) * aspect * distance;
    // Half the width of the stand must fit on either side of the centre. The 0.01 allows for
    // rounding, as a widened view may fit the stand exactly.
    EXPECT_GE(halfWidthInView, fit.standWidth * 0.5f - 0.01f);
    EXPECT_GE(fieldOfView, 50.0f) << "never narrower than laid out";
    // On the wide screen the angle must be exactly the one laid out, so widening there without
    // need fails as well.
    if (aspect > 1.0f) {
      EXPECT_FLOAT_EQ(fieldOfView, 50.0f);
    }
  }
  // With 0 as the third argument there is no span to divide by, and the laid-out angle must come
  // back unchanged.
  EXPECT_FLOAT_EQ(StandCamera::FieldOfViewFor(50.0f, 6.0f, 0.0f, 1.0f), 50.0f);
  // Half of 6 over 3 * 1 is 1, the tangent of 45 degrees. Doubled this gives 90, which is wider
  // than the laid-out 50 and therefore wins.
  EXPECT_FLOAT_EQ(StandCamera::FieldOfViewFor(50.0f, 6.0f, 3.0f, 1.0f), 90.0f);
}

TEST(MenuLayout, TheMainMenuFitsLandscapeAndPortraitWithEveryPanel) {
  for (const Display& display : kDisplays) {
    SCOPED_TRACE(display.name);
    TestWorld world(detail::RuntimeOptions{
        .width = display.width, .height = display.height, .drawListWithoutDisplay = true});
    // Seven digits, so that the balance is measured at a greater length than in the other screens.
    PreferenceStore::SetInt("TotalEarning", 9999999);
    detail::LoadSceneNow("Main Menu");
    world.Step();
    const std::string card = "Canvas/SettingsPanel/Card/";
    // Panels are shown one at a time, so that each is measured in a frame of its own and a fault
    // can be traced to the panel named in the message. The hand stays on throughout, as on a first
    // start.
    for (const char* panel :
         {"SettingsPanel", "PrivacyPolicyPanel", "ExitPanel", "FreeCashPanel"}) {
      ShowAll({std::string("Canvas/") + panel, "Canvas/Hand"});
      world.Step();
      EXPECT_EQ(TextLayoutFaults(world.drawList()), std::vector<std::string>{}) << panel;
      // Hidden again directly, without the menu's own close button, so the next round starts with
      // this panel out of the frame.
      GameObject::Find(std::string("Canvas/") + panel)->SetActive(false);
    }
    // By now the panels are hidden again. Their widgets must still be found by path and have a
    // place, because RowFaults reports a path it cannot find as missing. Groups that belong to
    // different panels are kept apart, since panels may cover one another.
    for (const std::vector<std::string>& row :
         {std::vector<std::string>{"Canvas/TopBar", "Canvas/Play", "Canvas/Hand", "Canvas/Options",
                                   "Canvas/Footer"},
          {"Canvas/TopBar/Title", "Canvas/TopBar/Balance", "Canvas/TopBar/FreeCash"},
          {"Canvas/Options/Settings", "Canvas/Options/RateUs", "Canvas/Options/MoreGames"},
          {"Canvas/Footer/PrivacyPolicy", "Canvas/Footer/Exit"},
          {card + "Title", card + "Graphics", card + "Sound", card + "Music", card + "Controls",
           card + "Actions"},
          {card + "Graphics/Caption", card + "Graphics/Left", card + "Graphics/Level",
           card + "Graphics/Right"},
          {card + "Controls/Caption", card + "Controls/Buttons", card + "Controls/Wheel",
           card + "Controls/Tilt"},
          {card + "Actions/Save", card + "Actions/Cancel"},
          {"Canvas/PrivacyPolicyPanel/Card/Message", "Canvas/PrivacyPolicyPanel/Card/Accept"},
          {"Canvas/ExitPanel/Card/Yes", "Canvas/ExitPanel/Card/No"},
          {"Canvas/FreeCashPanel/Card/Watch", "Canvas/FreeCashPanel/Card/Close"}}) {
      EXPECT_EQ(RowFaults(row, display.width, display.height), std::vector<std::string>{});
    }
  }
}

}  // namespace
}  // namespace curbside::testing
