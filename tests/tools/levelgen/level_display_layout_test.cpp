// The level's display at a landscape and a portrait screen: its texts fit
// their fields (the key legend's too), its buttons stay apart and on the
// screen, the key legend and the passenger clock cover no other widget, and
// the tutorial's Skip and Next stand clear of everything the tutorial shows.
#include <gtest/gtest.h>

#include "engine/scene/scene_loads.h"
#include "game/level/run_rules.h"
#include "game/menus/layout_check.h"
#include "support/test_world.h"

namespace curbside::testing {
namespace {

// The first level as a returning player starts it.
void LoadLevelOne() {
  PreferenceStore::SetInt("Level", 1);
  // The preferences are written before the load so that the scene starts with them. With "On" at 1
  // the level opens on its controls instead of the tutorial.
  PreferenceStore::SetInt("On", 1);
  detail::LoadSceneNow("Game Play");
}

TEST(LevelDisplayLayout, TheRescueOfferDashboardSpeedometerAndRewindButtonFitBothWays) {
  const struct {
    const char* name;
    int width, height;
  } displays[] = {{"16:9", 1280, 720}, {"9:16", 720, 1280}};
  for (const auto& display : displays) {
    SCOPED_TRACE(display.name);
    // The world is built inside the loop, so each display size gets a world and a scene load of
    // its own.
    TestWorld world(detail::RuntimeOptions{
        .width = display.width, .height = display.height, .drawListWithoutDisplay = true});
    LoadLevelOne();
    // The offer is switched on by hand and the step comes after it, so the draw list read below
    // includes the panel's texts.
    GameObject::Find("Canvas/SaveMe")->SetActive(true);
    world.Step();
    // Comparing the list of faults with an empty one, instead of testing a flag, makes a failure
    // print the faults themselves.
    EXPECT_EQ(TextLayoutFaults(world.drawList()), std::vector<std::string>{});
    // Widgets are compared within one row only. The dashboard is therefore checked against each
    // clock in turn, while the two clocks are not compared with each other here.
    for (const std::vector<std::string>& row :
         {std::vector<std::string>{"Canvas/SaveMe/Watch", "Canvas/SaveMe/NoThanks"},
          {"Canvas/HUD/Dashboard", "Canvas/HUD/Clock"},
          {"Canvas/HUD/Dashboard", "Canvas/HUD/PassengerClock"},
          {"Canvas/HUD/Dashboard/Record", "Canvas/HUD/Dashboard/Replay",
           "Canvas/HUD/Dashboard/Neutral"}}) {
      EXPECT_EQ(RowFaults(row, display.width, display.height), std::vector<std::string>{});
    }
    // The speedometer is paired with one widget at a time. A single long row would also compare
    // the others among themselves, and the arrows and the steering wheel are alternatives that
    // need not stand apart.
    for (const char* other :
         {"HUD/Dashboard", "HUD/Clock", "HUD/PassengerClock", "HUD/Pause", "HUD/Earnings",
          "HUD/Map", "HUD/Camera", "HUD/CameraBack", "Controls/Left", "Controls/Right",
          "Controls/SteeringWheel", "Controls/Horn", "Controls/Rewind"}) {
      const std::vector<std::string> pair = {"Canvas/HUD/Speedometer",
                                             std::string("Canvas/") + other};
      EXPECT_EQ(RowFaults(pair, display.width, display.height), std::vector<std::string>{});
    }
    // Again in pairs, for the same reason: the arrows and the wheel must each clear the rewind
    // button, but not each other.
    for (const char* other : {"Horn", "Brake", "Accelerator", "Left", "Right", "SteeringWheel"}) {
      const std::vector<std::string> pair = {"Canvas/Controls/Rewind",
                                             std::string("Canvas/Controls/") + other};
      EXPECT_EQ(RowFaults(pair, display.width, display.height), std::vector<std::string>{});
    }
  }
}

// A thumb's width between any two things a player presses.
constexpr float kGap = 12.0f;

// Shared by the two tests below, so a widget added here is checked against the key legend and the
// passenger clock as well as against the tutorial's buttons. The passenger clock is itself in the
// list, which the first of those tests has to allow for.
const std::vector<std::string> kHudWidgets = {
    "Canvas/HUD/Clock",        "Canvas/HUD/Pause",     "Canvas/HUD/PassengerClock",
    "Canvas/HUD/Earnings",     "Canvas/HUD/Coin",      "Canvas/HUD/Map",
    "Canvas/HUD/ParkingGauge", "Canvas/HUD/Dashboard", "Canvas/HUD/Speedometer",
    "Canvas/HUD/CameraBack",   "Canvas/HUD/Camera"};

// `row` is taken by value, so the caller's list stays as it was and can be joined again with the
// next steering style.
std::vector<std::string> Joined(std::vector<std::string> row,
                                const std::vector<std::string>& more) {
  row.insert(row.end(), more.begin(), more.end());
  return row;
}

TEST(LevelDisplayLayout, EveryButtonStandsApartAndTheKeyLegendAndPassengerClockCoverNoWidget) {
  const std::vector<std::string> buttons = {"Canvas/HUD/Pause",
                                            "Canvas/HUD/Dashboard",
                                            "Canvas/HUD/Map",
                                            "Canvas/HUD/CameraBack",
                                            "Canvas/HUD/Camera",
                                            "Canvas/Controls/Brake",
                                            "Canvas/Controls/Accelerator",
                                            "Canvas/Controls/Horn",
                                            "Canvas/Controls/Rewind"};
  for (const Display& display : kDisplays) {
    SCOPED_TRACE(display.name);
    TestWorld world(detail::RuntimeOptions{
        .width = display.width, .height = display.height, .drawListWithoutDisplay = true});
    LoadLevelOne();
    GameObject* passengerClock = GameObject::Find("Canvas/HUD/PassengerClock");
    passengerClock->SetActive(true);
    // The clock gets the text for 120 seconds before the step, so the text check measures it with
    // a real time in it.
    passengerClock->GetComponent<Text>()->text = PassengerClockText(120.0f);
    world.Step();
    EXPECT_EQ(TextLayoutFaults(world.drawList()), std::vector<std::string>{});
    // The arrows or the wheel, as the control style has it.
    for (const std::vector<std::string>& steering :
         {std::vector<std::string>{"Canvas/Controls/Left", "Canvas/Controls/Right"},
          {"Canvas/Controls/SteeringWheel"}}) {
      // All the buttons go into one row, so each is held at least kGap from every other: nine plus
      // the two arrows makes eleven, and nine plus the wheel makes ten.
      EXPECT_EQ(RowFaults(Joined(buttons, steering), display.width, display.height, kGap),
                std::vector<std::string>{});
    }
    for (const std::string& widget : kHudWidgets) {
      for (const char* apart : {"Canvas/Controls/Keys", "Canvas/HUD/PassengerClock"}) {
        // A widget would always overlap itself. Only the passenger clock is in both lists, so the
        // legend is compared with all eleven widgets and the clock with the other ten.
        if (widget == apart) continue;
        EXPECT_EQ(RowFaults({apart, widget}, display.width, display.height, kGap),
                  std::vector<std::string>{});
      }
    }
  }
}

TEST(LevelDisplayLayout, TheTutorialsSkipAndNextStandApartFromEverythingItShows) {
  // The list starts as a copy of the eleven HUD widgets and gains the ten tutorial elements, so
  // each of the two buttons is compared with 21 others.
  std::vector<std::string> shown = kHudWidgets;
  for (const char* element : {"Map", "Clock", "Pause", "Camera", "Horn", "Accelerator", "Brake",
                              "Left", "Right", "PickAndDrop"}) {
    shown.push_back(std::string("Canvas/Tutorial/") + element);
  }
  for (const Display& display : kDisplays) {
    SCOPED_TRACE(display.name);
    TestWorld world(detail::RuntimeOptions{
        .width = display.width, .height = display.height, .drawListWithoutDisplay = true});
    PreferenceStore::SetInt("Level", 1);  // a first run: the tutorial
    // Unlike LoadLevelOne, this test writes no "On" and relies on the new world not having it at
    // 1. The assertion below stops the test if the tutorial did not start, since the layout checks
    // would then say nothing about it.
    detail::LoadSceneNow("Game Play");
    world.Step();
    ASSERT_TRUE(GameObject::Find("Canvas/Tutorial")->activeSelf());
    const std::vector<std::string> skipAndNext = {"Canvas/Tutorial/Skip",
                                                  "Canvas/Tutorial/MapIndicator/Card/Next"};
    EXPECT_EQ(RowFaults(skipAndNext, display.width, display.height, kGap),
              std::vector<std::string>{});
    // Each button is paired with one element at a time, so the elements are not held apart from
    // each other here.
    for (const std::string& button : skipAndNext) {
      for (const std::string& other : shown) {
        EXPECT_EQ(RowFaults({button, other}, display.width, display.height, kGap),
                  std::vector<std::string>{});
      }
    }
  }
}

}  // namespace
}  // namespace curbside::testing
