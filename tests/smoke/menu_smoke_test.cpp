// The four menu screens drawn in a window with GL, as a player sees them:
// every usable button shows its face colour, every disabled one a dimmed
// look, and every text its ink, where the screen's layout puts them. The screenshots are kept in
// the folder named by CURBSIDE_SHOT_DIR (the build's tests/smoke/menu-shots) for a person to look
// at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/display.h"
#include "engine/scene/scene_loads.h"
#include "platform/engine.h"
#include "support/screenshot_picture.h"
#include "support/test_world.h"

namespace curbside::testing {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

Rect ScreenRect(const Component& widget) {
  return widget.gameObject->GetComponent<RectTransform>()->screenRect();
}

bool OnScreen(const Rect& area) {
  return area.x >= 0.0f && area.y >= 0.0f && area.x + area.width <= kWidth &&
         area.y + area.height <= kHeight;
}

// The part of a button's face left uncovered by the images of its children
// (a lock over a level, say), as a share of its area.
float UncoveredShare(const Button& button, const Rect& area) {
  float covered = 0.0f;
  Transform* frame = button.gameObject->transform;
  for (int i = 0; i < frame->childCount(); ++i) {
    const GameObject* child = frame->GetChild(i)->gameObject;
    if (!child->activeInHierarchy() || child->GetComponent<Image>() == nullptr) continue;
    const Rect part = ScreenRect(*child->transform);
    covered += part.width * part.height;
  }
  return 1.0f - covered / (area.width * area.height);
}

// Whether a button, or one above the widget, tints it (pressed or disabled).
bool Tinted(const GameObject& widget) {
  for (const Transform* at = widget.transform; at; at = at->parent()) {
    const Button* button = at->gameObject->GetComponent<Button>();
    if (button && button->state() != ButtonState::Normal) return true;
  }
  return false;
}

// What the picture must show of the widgets under `root` that lie on the
// screen: each usable button's plain rectangle face over a fair part of
// what its children leave uncovered, and no disabled button in the face
// colour of a usable one; each untinted text's ink somewhere in its
// rectangle. Returns one line per widget that does not show as it should.
std::vector<std::string> UnseenWidgets(const Picture& shot, const std::string& root) {
  std::vector<std::string> unseen;
  const GameObject* top = GameObject::Find(root);
  if (top == nullptr || !top->activeInHierarchy()) return {root + " is not shown"};
  int checked = 0;
  for (const Button* button : top->GetComponentsInChildren<Button>()) {
    const Image* face = button->gameObject->GetComponent<Image>();
    if (face == nullptr || face->shape != Image::Shape::Rectangle || face->color.a < 1.0f) continue;
    const Rect area = ScreenRect(*button);
    const float uncovered = UncoveredShare(*button, area);
    if (!OnScreen(area) || uncovered < 0.5f) continue;
    const int facePixels = shot.CountNear(area, face->color, 24);
    ++checked;
    const bool shown = facePixels >= area.width * area.height * uncovered * 0.3f;
    if (button->state() == ButtonState::Disabled) {
      if (shown) unseen.push_back(button->gameObject->path() + ": looks usable though disabled");
      continue;
    }
    if (!shown) {
      unseen.push_back(button->gameObject->path() + ": face in " + std::to_string(facePixels) +
                       " of " + std::to_string(static_cast<int>(area.width * area.height)) +
                       " pixels");
    }
  }
  for (const Text* text : top->GetComponentsInChildren<Text>()) {
    const Rect area = ScreenRect(*text);
    if (text->text.empty() || text->color.a < 1.0f || !OnScreen(area) ||
        Tinted(*text->gameObject)) {
      continue;
    }
    const int ink = shot.CountNear(area, text->color, 40);
    ++checked;
    if (ink < 20) {
      unseen.push_back(text->gameObject->path() + ": \"" + text->text + "\" has " +
                       std::to_string(ink) + " pixels of ink");
    }
  }
  if (checked == 0) unseen.push_back(root + " holds no button and no text");
  return unseen;
}

class MenuSmokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
  }

  // Loads the scene, lets its openings settle, then draws it in a window.
  void Open(const std::string& scene) {
    detail::LoadSceneNow(scene);
    world_.StepSeconds(2.0f);
    world_.runtime().AttachDisplay(
        detail::Display::OpenWindow(kWidth, kHeight, "Curbside menu smoke test"));
  }
  Picture Shoot(const std::string& name) {
    world_.Step(3);
    const std::filesystem::path path = ShotDirectory("curbside-menu-shots") / (name + ".png");
    world_.runtime().SaveScreenshot(path.string());
    Picture picture = ReadPng(path);
    EXPECT_EQ(picture.width, kWidth) << path;
    EXPECT_EQ(picture.height, kHeight) << path;
    return picture;
  }
  static void Press(const std::string& path) {
    GameObject::Find(path)->GetComponent<Button>()->Press();
  }
  static std::string TextOf(const std::string& path) {
    return GameObject::Find(path)->GetComponent<Text>()->text;
  }

  TestWorld world_;
};

TEST_F(MenuSmokeTest, TheMainMenuAndItsSettingsPanel) {
  PreferenceStore::SetInt("FirstTime", 1);
  PreferenceStore::SetInt("hand", 1);
  PreferenceStore::SetInt("TotalEarning", 1234);
  Open("Main Menu");
  EXPECT_EQ(TextOf("Canvas/TopBar/Balance"), "1234 xp");
  EXPECT_EQ(UnseenWidgets(Shoot("main_menu"), "Canvas"), std::vector<std::string>{});

  Press("Canvas/Options/Settings");
  world_.StepSeconds(1.2f);
  EXPECT_EQ(UnseenWidgets(Shoot("main_menu_settings"), "Canvas/SettingsPanel"),
            std::vector<std::string>{});
}

// A controller's first D-pad press puts a white frame around the main
// menu's Play, outside the button's own face.
TEST_F(MenuSmokeTest, AControllerFocusIsFramed) {
  PreferenceStore::SetInt("FirstTime", 1);
  PreferenceStore::SetInt("hand", 1);
  Open("Main Menu");
  const int dpadDown = static_cast<int>(detail::GamepadButton::DpadDown);
  world_.runtime().QueueGamepad({detail::GamepadEvent::Kind::Button, 0, dpadDown, 1.0f});
  world_.Step();
  world_.runtime().QueueGamepad({detail::GamepadEvent::Kind::Button, 0, dpadDown, 0.0f});
  const Picture shot = Shoot("main_menu_controller_focus");
  ASSERT_EQ(shot.width, kWidth);
  const Rect play = GameObject::Find("Canvas/Play")->GetComponent<RectTransform>()->screenRect();
  const int left = static_cast<int>(play.x);
  const int right = static_cast<int>(play.x + play.width);
  const int top = static_cast<int>(play.y);
  const auto white = [](Rgb c) { return c.r > 230.0f && c.g > 230.0f && c.b > 230.0f; };
  EXPECT_GT(shot.Count(left, top - 6, right, top, white), (right - left) * 3) << "above Play";
  EXPECT_GT(shot.Count(left - 6, top, left, top + 20, white), 60) << "left of Play";
}

TEST_F(MenuSmokeTest, TheShowroom) {
  PreferenceStore::SetInt("TotalEarning", 1500);
  Open("Vehicle Selection");
  EXPECT_EQ(TextOf("Canvas/TopBar/Balance"), "1500 xp");
  EXPECT_EQ(UnseenWidgets(Shoot("showroom"), "Canvas"), std::vector<std::string>{});
}

TEST_F(MenuSmokeTest, TheLevelList) {
  PreferenceStore::SetInt("UnlockedLevel", 3);
  Open("Level Selection");
  EXPECT_EQ(UnseenWidgets(Shoot("level_list"), "Canvas"), std::vector<std::string>{});
}

// A lost run leaves nothing to go on to: Next stands dimmed beside the
// usable Home and Restart.
class LostRunSmokeTest : public MenuSmokeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LostRunSmokeTest, TheResultScreenShowsNextDisabled) {
  PreferenceStore::SetString("GameOver", GetParam());
  PreferenceStore::SetInt("Level", 2);
  PreferenceStore::SetInt("UnlockedLevel", 2);
  Open("Game Over");
  const Button* next = GameObject::Find("Canvas/Buttons/Next")->GetComponent<Button>();
  EXPECT_EQ(next->state(), ButtonState::Disabled);
  EXPECT_EQ(UnseenWidgets(Shoot(std::string("result_") + GetParam()), "Canvas/Buttons"),
            std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Outcomes, LostRunSmokeTest, ::testing::Values("TimeUp", "Crash"),
                         [](const auto& outcome) { return std::string(outcome.param); });

TEST_F(MenuSmokeTest, TheResultScreenWithTheRateUsOfferAndWithout) {
  PreferenceStore::SetString("GameOver", "LevelComplete");
  PreferenceStore::SetInt("Earning", 150);
  PreferenceStore::SetInt("Level", 1);
  PreferenceStore::SetInt("UnlockedLevel", 1);
  Open("Game Over");
  EXPECT_EQ(TextOf("Canvas/Stats/Fare"), "150 xp");
  EXPECT_EQ(UnseenWidgets(Shoot("result_rate_us"), "Canvas/RateUs"), std::vector<std::string>{});

  Press("Canvas/RateUs/Card/Close");
  world_.StepSeconds(0.5f);
  const Picture shot = Shoot("result");
  for (const char* root : {"Canvas/Outcomes/LevelComplete", "Canvas/Stats", "Canvas/Buttons"}) {
    EXPECT_EQ(UnseenWidgets(shot, root), std::vector<std::string>{}) << root;
  }
}

}  // namespace
}  // namespace curbside::testing
