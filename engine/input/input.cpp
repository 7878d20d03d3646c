/*
 * Folds each frame's raw events into one shared InputState, which the static Input and Screen
 * functions read. BeginFrame first drops the previous frame's transitions, then applies keys,
 * controllers and pointers. Held keys, buttons and the last known readings carry over between
 * frames, while presses and releases last until the next BeginFrame.
 */
#include "engine/input/input_state.h"

#include "engine/core/service.h"

namespace curbside {

namespace detail {

InputState& InputState::Get() {
  return Service<InputState>::Get();
}

namespace {

// B is the Back key and Start the Pause key, so that every screen that
// answers to those keys answers to a controller too.
void ApplyGamepadButton(InputState& input, GamepadState& pad, int button, bool down) {
  if (down) {
    // The insert succeeds only if the button was up, so a repeated down does not count as a new
    // press.
    if (pad.buttons.insert(button).second) pad.wentDown.insert(button);
  } else {
    pad.buttons.erase(button);
  }
  if (button == static_cast<int>(GamepadButton::East)) input.ApplyKey(KeyCode::Escape, down);
  if (button == static_cast<int>(GamepadButton::Start)) input.ApplyKey(KeyCode::Pause, down);
}

}  // namespace

void InputState::ApplyGamepad(const GamepadEvent& event) {
  switch (event.kind) {
    case GamepadEvent::Kind::Connected:
      // Indexing creates the entry, so a controller is listed before any of its controls move.
      gamepads[event.pad];
      break;
    case GamepadEvent::Kind::Disconnected:
      if (auto found = gamepads.find(event.pad); found != gamepads.end()) {
        // A copy is needed because ApplyGamepadButton erases from the original set during the
        // loop. Going through it also releases the Escape or Pause key that a held button stood
        // for.
        const std::set<int> released = found->second.buttons;  // whatever it held
        for (const int button : released) ApplyGamepadButton(*this, found->second, button, false);
        gamepads.erase(found);
      }
      break;
    case GamepadEvent::Kind::Axis:
      // The control number becomes an array index, so values outside the axis range are ignored.
      if (event.control >= 0 && event.control < static_cast<int>(GamepadAxis::kCount)) {
        gamepads[event.pad].axes[static_cast<std::size_t>(event.control)] = event.value;
      }
      break;
    case GamepadEvent::Kind::Button:
      ApplyGamepadButton(*this, gamepads[event.pad], event.control, event.value > 0.5f);
      break;
  }
}

void InputState::ApplyKey(const std::string& name, bool down) {
  // Only real changes are recorded: a second down, or an up for a key not held, does nothing. A
  // down and up within one frame set both wentDown and wentUp and leave the key not held.
  if (down) {
    if (held.insert(name).second) wentDown.insert(name);
  } else if (held.erase(name) > 0) {
    wentUp.insert(name);
  }
}

void InputState::BeginFrame(const InputEvents& events) {
  wentDown.clear();
  wentUp.clear();
  mouseWentDown = false;
  pointers = events.pointers;
  applicationPaused = events.applicationPaused;
  windowFocused = events.windowFocused;
  for (auto& [id, pad] : gamepads) pad.wentDown.clear();
  for (const KeyEvent& key : events.keys) ApplyKey(key.name, key.down);
  for (const GamepadEvent& event : events.gamepads) ApplyGamepad(event);
  // An unset optional means no news, so the earlier value stays.
  if (events.tiltSensor) tiltSensor = *events.tiltSensor;
  // This flag is only ever raised here; a reported false does not undo a touch already seen.
  if (events.touchScreen.value_or(false)) touchScreen = true;
  if (events.acceleration) acceleration = *events.acceleration;
  for (const PointerEvent& pointer : events.pointers) {
    // Fingers move the mouse position too, and the last pointer event of the frame wins.
    mousePosition = pointer.position;
    if (pointer.phase == PointerEvent::Phase::Down) {
      if (pointer.pointerId > 0) touchScreen = true;
      mouseWentDown = !mouseHeld;
      mouseHeld = true;
    } else if (pointer.phase == PointerEvent::Phase::Up) {
      mouseHeld = false;
    }
  }
  // Both sizes must be positive, so a frame without a resize, where they are 0, keeps the current
  // size.
  if (events.resizedWidth > 0 && events.resizedHeight > 0) {
    screenWidth = events.resizedWidth;
    screenHeight = events.resizedHeight;
  }
}

}  // namespace detail

using detail::InputState;

// The match is exact, so the name must have the lower-case form that KeyEvent uses.
bool Input::GetKey(const std::string& name) {
  return InputState::Get().held.count(name) > 0;
}
bool Input::GetKeyDown(const std::string& name) {
  return InputState::Get().wentDown.count(name) > 0;
}
bool Input::GetKeyUp(const std::string& name) {
  return InputState::Get().wentUp.count(name) > 0;
}
glm::vec2 Input::mousePosition() {
  return InputState::Get().mousePosition;
}
// Only button 0 is tracked; any other number reads as not pressed.
bool Input::GetMouseButton(int button) {
  return button == 0 && InputState::Get().mouseHeld;
}
bool Input::GetMouseButtonDown(int button) {
  return button == 0 && InputState::Get().mouseWentDown;
}
bool Input::touchScreen() {
  return InputState::Get().touchScreen;
}

int Screen::width() {
  return InputState::Get().screenWidth;
}
int Screen::height() {
  return InputState::Get().screenHeight;
}
SleepTimeout Screen::sleepTimeout() {
  return InputState::Get().sleepTimeout;
}
void Screen::SetSleepTimeout(SleepTimeout timeout) {
  InputState::Get().sleepTimeout = timeout;
}

}  // namespace curbside
