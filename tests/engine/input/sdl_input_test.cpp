// SDL events the window turns into input: controller axes and buttons, the
// window's focus, and the keys that switch full screen.
#include <gtest/gtest.h>

#include "engine/input/sdl_event_translator.h"
#include "engine/input/sdl_input_devices.h"

namespace curbside::testing {
namespace {

using detail::GamepadEvent;

// Feeds hand-made SDL events to the input code and checks what it adds to an InputEvents.
// SdlInputDevices takes the controller events, tells by its return value whether an event was one
// of its own, and announces the tilt sensor and touch screen once. SdlEventTranslator is tried on
// window focus, and IsFullscreenToggle on single key events. Pad events pile up in the order they
// were translated, so the first test finds them by position.
TEST(SdlInputDevices, ControllerEventsBecomeNormalisedPadEvents) {
  detail::SdlInputDevices devices;
  detail::InputEvents out;
  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.which = 3;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  axis.caxis.value = -32768;
  SDL_Event trigger = axis;
  trigger.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  trigger.caxis.value = 16384;
  SDL_Event button{};
  button.type = SDL_CONTROLLERBUTTONDOWN;
  button.cbutton.which = 3;
  button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 3;
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  for (const SDL_Event& event : {axis, trigger, button, removed}) {
    EXPECT_TRUE(devices.Translate(event, out));
  }
  EXPECT_FALSE(devices.Translate(key, out));

  ASSERT_EQ(out.gamepads.size(), 4u);
  EXPECT_EQ(out.gamepads[0].kind, GamepadEvent::Kind::Axis);
  EXPECT_EQ(out.gamepads[0].pad, 3);
  EXPECT_EQ(out.gamepads[0].control, static_cast<int>(detail::GamepadAxis::LeftX));
  EXPECT_FLOAT_EQ(out.gamepads[0].value, -1.0f);
  EXPECT_NEAR(out.gamepads[1].value, 0.5f, 1e-3f);
  EXPECT_EQ(out.gamepads[2].kind, GamepadEvent::Kind::Button);
  EXPECT_EQ(out.gamepads[2].control, static_cast<int>(detail::GamepadButton::South));
  EXPECT_EQ(out.gamepads[2].value, 1.0f);
  EXPECT_EQ(out.gamepads[3].kind, GamepadEvent::Kind::Disconnected);
}

TEST(SdlInputDevices, SaysOnceWhetherThereIsATiltSensorAndATouchScreen) {
  detail::SdlInputDevices devices;
  detail::InputEvents first;
  detail::InputEvents second;
  devices.Announce(first);
  devices.Announce(second);
  // Only whether an answer was given is checked, not what it says, so the test holds on machines
  // with and without such hardware.
  EXPECT_TRUE(first.tiltSensor.has_value());
  EXPECT_TRUE(first.touchScreen.has_value());
  EXPECT_FALSE(second.tiltSensor.has_value());
  EXPECT_FALSE(second.touchScreen.has_value());
}

TEST(SdlEventTranslator, FocusLostAndRegained) {
  detail::SdlEventTranslator translator(nullptr);
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  detail::InputEvents out;
  translator.Translate(event, out);
  EXPECT_EQ(out.windowFocused, false);
  event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  // The same `out` is used again, so the later event has to overwrite the earlier answer.
  translator.Translate(event, out);
  EXPECT_EQ(out.windowFocused, true);
}

TEST(FullscreenToggle, IsF11OrAltEnter) {
  struct Case {
    SDL_Keycode key;
    Uint16 modifiers;
    Uint8 repeat;
    bool toggles;
  };
  // Either Alt key and either Enter key will do, but Enter alone will not. The last case is F11
  // held down: a repeat must not toggle, or the window would flip back and forth until the key is
  // let go.
  const Case cases[] = {
      {SDLK_F11, KMOD_NONE, 0, true},      {SDLK_RETURN, KMOD_LALT, 0, true},
      {SDLK_KP_ENTER, KMOD_RALT, 0, true}, {SDLK_RETURN, KMOD_NONE, 0, false},
      {SDLK_F10, KMOD_NONE, 0, false},     {SDLK_F11, KMOD_NONE, 1, false},
  };
  for (const Case& c : cases) {
    SDL_KeyboardEvent key{};
    key.type = SDL_KEYDOWN;
    key.keysym.sym = c.key;
    key.keysym.mod = c.modifiers;
    key.repeat = c.repeat;
    EXPECT_EQ(detail::IsFullscreenToggle(key), c.toggles) << SDL_GetKeyName(c.key);
  }
}

}  // namespace
}  // namespace curbside::testing
