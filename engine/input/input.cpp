#include "engine/input/input_state.h"

#include "engine/core/service.h"

namespace curbside {

namespace detail {

InputState& InputState::Get() {
  return Service<InputState>::Get();
}

void InputState::ApplyGamepad(const GamepadEvent& event) {
  switch (event.kind) {
    case GamepadEvent::Kind::Connected:
      gamepads[event.pad];
      break;
    case GamepadEvent::Kind::Disconnected:
      gamepads.erase(event.pad);  // lets go of whatever it held
      break;
    case GamepadEvent::Kind::Axis:
      if (event.control >= 0 && event.control < static_cast<int>(GamepadAxis::kCount)) {
        gamepads[event.pad].axes[static_cast<std::size_t>(event.control)] = event.value;
      }
      break;
    case GamepadEvent::Kind::Button:
      if (event.value > 0.5f) {
        gamepads[event.pad].buttons.insert(event.control);
      } else {
        gamepads[event.pad].buttons.erase(event.control);
      }
      break;
  }
}

void InputState::BeginFrame(const InputEvents& events) {
  wentDown.clear();
  wentUp.clear();
  mouseWentDown = false;
  pointers = events.pointers;
  applicationPaused = events.applicationPaused;
  windowFocused = events.windowFocused;
  for (const KeyEvent& key : events.keys) {
    if (key.down) {
      if (held.insert(key.name).second) wentDown.insert(key.name);
    } else if (held.erase(key.name) > 0) {
      wentUp.insert(key.name);
    }
  }
  for (const GamepadEvent& event : events.gamepads) ApplyGamepad(event);
  if (events.tiltSensor) tiltSensor = *events.tiltSensor;
  if (events.acceleration) acceleration = *events.acceleration;
  for (const PointerEvent& pointer : events.pointers) {
    mousePosition = pointer.position;
    if (pointer.phase == PointerEvent::Phase::Down) {
      mouseWentDown = !mouseHeld;
      mouseHeld = true;
    } else if (pointer.phase == PointerEvent::Phase::Up) {
      mouseHeld = false;
    }
  }
  if (events.resizedWidth > 0 && events.resizedHeight > 0) {
    screenWidth = events.resizedWidth;
    screenHeight = events.resizedHeight;
  }
}

}  // namespace detail

using detail::InputState;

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
bool Input::GetMouseButton(int button) {
  return button == 0 && InputState::Get().mouseHeld;
}
bool Input::GetMouseButtonDown(int button) {
  return button == 0 && InputState::Get().mouseWentDown;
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
