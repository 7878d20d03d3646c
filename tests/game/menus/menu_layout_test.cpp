// The menu screens at a landscape (16:9) and a portrait (9:16) display:
// their texts fit their fields and their rows of buttons stay apart and on
// the screen, with every panel shown.
#include <gtest/gtest.h>

#include "engine/scene/scene_loads.h"
#include "game/menus/layout_check.h"
#include "support/test_world.h"

namespace curbside::testing {
namespace {

struct Display {
  const char* name;
  int width;
  int height;
};
constexpr Display kDisplays[] = {{"16:9", 1280, 720}, {"9:16", 720, 1280}};

void ShowAll(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) GameObject::Find(path)->SetActive(true);
}

TEST(MenuLayout, TheResultScreenFitsLandscapeAndPortrait) {
  for (const Display& display : kDisplays) {
    SCOPED_TRACE(display.name);
    TestWorld world(detail::RuntimeOptions{.width = display.width, .height = display.height});
    PreferenceStore::SetString("GameOver", "LevelComplete");
    PreferenceStore::SetInt("Earning", 9999);
    PreferenceStore::SetInt("Time", 1520);
    detail::LoadSceneNow("Game Over");
    ShowAll({"Canvas/Outcomes/TimeUp", "Canvas/Outcomes/Crash"});
    world.Step();
    EXPECT_EQ(TextLayoutFaults(world.drawList()), std::vector<std::string>{});
    for (const std::vector<std::string>& row :
         {std::vector<std::string>{"Canvas/Outcomes", "Canvas/Stats", "Canvas/Buttons"},
          {"Canvas/Buttons/Home", "Canvas/Buttons/Restart", "Canvas/Buttons/Next"},
          {"Canvas/RateUs/Card/Rate", "Canvas/RateUs/Card/Close"}}) {
      EXPECT_EQ(RowFaults(row, display.width, display.height), std::vector<std::string>{});
    }
  }
}

}  // namespace
}  // namespace curbside::testing
