// A game controller takes a returning player from the main menu to level 1
// and pauses it, with nothing but SDL's controller events: the D-pad moves
// the focus, A presses the focused button, Start pauses and B goes back.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/input/sdl_input_devices.h"
#include "engine/ui/gamepad_focus.h"
#include "game/menus/menu_test_support.h"

namespace curbside::testing {
namespace {

// Every event a test sends carries this id, so a removal concerns the same pad that pressed the
// button.
constexpr SDL_JoystickID kPad = 7;
// FocusOn moves sideways once the two centres are less than this far apart in height, and
// vertically before that.
constexpr float kSameRow = 20.0f;  // pixels between centres

class ControllerMenusTest : public MenuTest {
 protected:
  // Stored before any scene loads, because the scenes are loaded inside the test bodies. A test
  // that needs another value, as the tutorial one does with "On", overwrites it before its own
  // load.
  ControllerMenusTest() {
    PreferenceStore::SetInt("FirstTime", 1);
    PreferenceStore::SetInt("hand", 1);
    PreferenceStore::SetInt("On", 1);
  }

  // SDL_Event is a union, so this fills the cdevice member that goes with device events. For a
  // removal SDL reads which as the instance id, the same kind of id that button events carry.
  static SDL_Event SdlDeviceEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    event.cdevice.which = kPad;
    return event;
  }

  // One SDL event through the translator the window uses, then a frame.
  void Send(const SDL_Event& event) {
    detail::InputEvents translated;
    // A failed ASSERT returns from this helper alone: nothing is queued and no frame runs, but the
    // calling test goes on.
    ASSERT_TRUE(devices_.Translate(event, translated));
    for (const detail::GamepadEvent& pad : translated.gamepads) {
      world.runtime().QueueGamepad(pad);
    }
    // Each event gets a frame of its own, so a press and its release are not folded into one
    // frame.
    world.Step();
  }

  // A button pressed and let go, a frame each.
  void Tap(SDL_GameControllerButton button) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.which = kPad;
    event.cbutton.button = static_cast<Uint8>(button);
    event.cbutton.state = SDL_PRESSED;
    Send(event);
    // The pad id and the button stay as set for the press; the type and the state are what turn
    // the event into its release.
    event.type = SDL_CONTROLLERBUTTONUP;
    event.cbutton.state = SDL_RELEASED;
    Send(event);
  }

  static glm::vec2 CentreOf(const std::string& path) {
    const Rect area = Object(path).GetComponent<RectTransform>()->screenRect();
    return {area.x + area.width / 2.0f, area.y + area.height / 2.0f};
  }

  // Gives an empty string when no button has the focus, which FocusOn takes as the sign that the
  // focus is still hidden.
  static std::string FocusedPath() {
    const Button* focused = detail::GamepadFocus::Get().focused();
    return focused ? focused->gameObject->path() : "";
  }

  // As a player does: the D-pad toward the button, to its row first, until
  // the focus is on it.
  void FocusOn(const std::string& path) {
    // The path is read back from the object found, so both sides of the comparison come from
    // path() however the caller wrote it.
    const std::string wanted = Object(path).path();
    if (FocusedPath().empty()) Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // shows the focus
    // The limit of 12 steps ends the walk when the focus cannot reach the button; the ASSERT below
    // then reports where it stopped.
    for (int step = 0; step < 12 && FocusedPath() != wanted; ++step) {
      // The way is measured again after every tap, as the focus may land anywhere. A button 300 to
      // the right and 150 below is first approached with Down; once the height differs by less
      // than 20, say 10, the taps go Right. A negative y means up.
      const glm::vec2 way = CentreOf(path) - CentreOf(FocusedPath());
      if (std::abs(way.y) < kSameRow) {
        Tap(way.x < 0 ? SDL_CONTROLLER_BUTTON_DPAD_LEFT : SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
      } else {
        Tap(way.y < 0 ? SDL_CONTROLLER_BUTTON_DPAD_UP : SDL_CONTROLLER_BUTTON_DPAD_DOWN);
      }
    }
    ASSERT_EQ(FocusedPath(), wanted);
  }

  void PressWithController(const std::string& path) {
    FocusOn(path);
    Tap(SDL_CONTROLLER_BUTTON_A);
  }

  // Earlier requests stay in the list, so the newest is the one that answers the last press. With
  // none yet it gives an empty string, and the comparison fails without reading an empty list.
  std::string LastLoadAskedFor() const {
    return loads.requested.empty() ? "" : loads.requested.back();
  }

  detail::SdlInputDevices devices_;
};

// A pressed button is checked by the scene it asks for, and the test then loads that scene itself.
// Each stage therefore starts from the shipped scene, with the preferences the earlier stages
// stored.
TEST_F(ControllerMenusTest, DrivesTheMenusToTheLevelAndPausesIt) {
  LoadShipped("Main Menu");
  EXPECT_EQ(detail::GamepadFocus::Get().focused(), nullptr) << "no focus before the pad moves";
  Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(FocusedPath(), "Canvas/Play") << "the first press shows the focus on the main button";
  PressWithController("Canvas/Play");
  EXPECT_EQ(LastLoadAskedFor(), "Vehicle Selection");

  LoadShipped("Vehicle Selection");
  world.StepSeconds(1.0f);
  PressWithController("Canvas/Play");
  EXPECT_EQ(LastLoadAskedFor(), "Level Selection");

  LoadShipped("Level Selection");
  world.StepSeconds(1.5f);
  // Choosing the level and starting it are two presses: this one picks Level1, and Play then asks
  // for the game scene.
  PressWithController("Canvas/Pages/Page1/Level1");
  PressWithController("Canvas/Play");
  EXPECT_EQ(PreferenceStore::GetInt("Level"), 1);
  EXPECT_EQ(LastLoadAskedFor(), "Game Play");

  LoadShipped("Game Play");
  world.StepSeconds(1.0f);
  Tap(SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(Object("Canvas/PauseMenu").activeInHierarchy()) << "Start pauses";
  Tap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(Object("Canvas/PauseMenu").activeInHierarchy()) << "B resumes, as Back does";
}

TEST_F(ControllerMenusTest, TheTutorialsNextAndSkipAnswerToIt) {
  // Undoes the 1 stored by the fixture, before the load, so that the tutorial shows. Skip stores
  // the 1 again, which the last line checks.
  PreferenceStore::SetInt("On", 0);
  PreferenceStore::SetInt("Level", 1);
  LoadShipped("Game Play");
  world.Step();
  ASSERT_TRUE(Object("Canvas/Tutorial/MapIndicator").activeInHierarchy());
  PressWithController("Canvas/Tutorial/MapIndicator/Card/Next");
  EXPECT_FALSE(Object("Canvas/Tutorial/MapIndicator").activeInHierarchy());
  // The next hint is not expected in the frame of the press; it has 0.3 seconds to appear.
  world.StepSeconds(0.3f);
  EXPECT_TRUE(Object("Canvas/Tutorial/ClockIndicator").activeInHierarchy());
  PressWithController("Canvas/Tutorial/Skip");
  EXPECT_FALSE(Object("Canvas/Tutorial").activeInHierarchy());
  EXPECT_EQ(PreferenceStore::GetInt("On"), 1);
}

TEST_F(ControllerMenusTest, APointerHidesTheFocusAndUnpluggingLetsGoOfBack) {
  LoadShipped("Main Menu");
  FocusOn("Canvas/Play");
  world.Click({1.0f, 1.0f});
  EXPECT_EQ(detail::GamepadFocus::Get().focused(), nullptr);
  Tap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(loads.requested.empty()) << "A did nothing with the focus hidden";

  SDL_Event back{};
  back.type = SDL_CONTROLLERBUTTONDOWN;
  back.cbutton.which = kPad;
  back.cbutton.button = SDL_CONTROLLER_BUTTON_B;
  // No release follows, unlike in Tap, so Escape is still held when the pad is removed and the
  // removal itself has to let it go.
  Send(back);
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  Send(SdlDeviceEvent(SDL_CONTROLLERDEVICEREMOVED));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape)) << "a pad pulled out holds no key down";
}

}  // namespace
}  // namespace curbside::testing
