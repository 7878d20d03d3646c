// The level's rescue offer, dashboard, speedometer and rewind button at a
// landscape and a portrait display: their texts fit their fields and their buttons stay
// apart and on the screen.
#include <gtest/gtest.h>

#include "engine/scene/scene_loads.h"
#include "game/menus/layout_check.h"
#include "support/test_world.h"

namespace curbside::testing {
namespace {

TEST(LevelDisplayLayout, TheRescueOfferDashboardSpeedometerAndRewindButtonFitBothWays) {
  const struct {
    const char* name;
    int width, height;
  } displays[] = {{"16:9", 1280, 720}, {"9:16", 720, 1280}};
  for (const auto& display : displays) {
    SCOPED_TRACE(display.name);
    TestWorld world(detail::RuntimeOptions{
        .width = display.width, .height = display.height, .drawListWithoutDisplay = true});
    PreferenceStore::SetInt("Level", 1);
    PreferenceStore::SetInt("On", 1);
    detail::LoadSceneNow("Game Play");
    GameObject::Find("Canvas/SaveMe")->SetActive(true);
    world.Step();
    EXPECT_EQ(TextLayoutFaults(world.drawList()), std::vector<std::string>{});
    for (const std::vector<std::string>& row :
         {std::vector<std::string>{"Canvas/SaveMe/Watch", "Canvas/SaveMe/NoThanks"},
          {"Canvas/HUD/Dashboard", "Canvas/HUD/Clock"},
          {"Canvas/HUD/Dashboard", "Canvas/HUD/PassengerClock"},
          {"Canvas/HUD/Dashboard/Record", "Canvas/HUD/Dashboard/Replay",
           "Canvas/HUD/Dashboard/Neutral"}}) {
      EXPECT_EQ(RowFaults(row, display.width, display.height), std::vector<std::string>{});
    }
    for (const char* other :
         {"HUD/Dashboard", "HUD/Clock", "HUD/PassengerClock", "HUD/Pause", "HUD/Earnings",
          "HUD/Map", "HUD/Camera", "HUD/CameraBack", "Controls/Left", "Controls/Right",
          "Controls/SteeringWheel", "Controls/Horn", "Controls/Rewind"}) {
      const std::vector<std::string> pair = {"Canvas/HUD/Speedometer",
                                             std::string("Canvas/") + other};
      EXPECT_EQ(RowFaults(pair, display.width, display.height), std::vector<std::string>{});
    }
    for (const char* other : {"Horn", "Brake", "Accelerator", "Left", "Right", "SteeringWheel"}) {
      const std::vector<std::string> pair = {"Canvas/Controls/Rewind",
                                             std::string("Canvas/Controls/") + other};
      EXPECT_EQ(RowFaults(pair, display.width, display.height), std::vector<std::string>{});
    }
  }
}

}  // namespace
}  // namespace curbside::testing
