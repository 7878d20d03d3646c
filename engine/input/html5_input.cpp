/*
 * Turns browser callbacks and controller polling into the engine's input events. The constructor
 * registers static callbacks with the object as user data; they translate what the page reports
 * into queued_, which Drain hands over and empties. Keys and pointers keep their order in the
 * queue, while tilt, focus and pause hold just the latest value between two drains, apart from a
 * pause and return that fall together. Controllers bypass the queue: Drain polls them and reports
 * how they differ from the reading kept in pads_.
 */
#include "engine/input/html5_input.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <utility>

namespace curbside::detail {

namespace {

constexpr double kGravity = 9.81;
constexpr double kDegrees = M_PI / 180.0;

// The browser's names of the keys SDL names differently; the game reads
// SDL's names in lower case.
std::optional<std::string> SpecialKeyName(const std::string& key, const std::string& code) {
  static const std::map<std::string, std::string> names = {
      {"ArrowUp", "up"},          {"ArrowDown", "down"}, {"ArrowLeft", "left"},
      {"ArrowRight", "right"},    {"Escape", "escape"},  {"GoBack", "escape"},
      {"BrowserBack", "escape"},  {" ", "space"},        {"Enter", "return"},
      {"Backspace", "backspace"}, {"Tab", "tab"},        {"Delete", "delete"},
  };
  if (const auto found = names.find(key); found != names.end()) return found->second;
  // Both Shift keys report the same key value, "Shift", so the physical code is what tells left
  // from right; the same goes for Control and Alt.
  static const std::map<std::string, std::string> sides = {
      {"ShiftLeft", "left shift"},    {"ShiftRight", "right shift"}, {"ControlLeft", "left ctrl"},
      {"ControlRight", "right ctrl"}, {"AltLeft", "left alt"},       {"AltRight", "right alt"},
  };
  if (const auto found = sides.find(code); found != sides.end()) return found->second;
  return std::nullopt;
}

std::string KeyName(const EmscriptenKeyboardEvent& event) {
  if (auto special = SpecialKeyName(event.key, event.code)) return *special;
  // Lower case gives a letter one name with or without Shift, so "A" pressed with Shift and "a"
  // released without it match. The unsigned char cast keeps bytes above 127 within tolower's valid
  // range.
  std::string name = event.key;
  // One character, or a named key such as "F5".
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// The standard mapping's buttons, by index, in the engine's names; the
// triggers (6 and 7) are read as axes.
constexpr int kNoButton = -1;
// The position is the browser's index and the value the engine's, and the two orders differ: index
// 4 gives LeftShoulder, which is 9 in GamepadButton, and index 8 gives Back, which is 4.
constexpr std::array<int, 17> kButtons = {
    static_cast<int>(GamepadButton::South),
    static_cast<int>(GamepadButton::East),
    static_cast<int>(GamepadButton::West),
    static_cast<int>(GamepadButton::North),
    static_cast<int>(GamepadButton::LeftShoulder),
    static_cast<int>(GamepadButton::RightShoulder),
    kNoButton,
    kNoButton,
    static_cast<int>(GamepadButton::Back),
    static_cast<int>(GamepadButton::Start),
    static_cast<int>(GamepadButton::LeftStick),
    static_cast<int>(GamepadButton::RightStick),
    static_cast<int>(GamepadButton::DpadUp),
    static_cast<int>(GamepadButton::DpadDown),
    static_cast<int>(GamepadButton::DpadLeft),
    static_cast<int>(GamepadButton::DpadRight),
    static_cast<int>(GamepadButton::Guide),
};

// The way up, as the accelerometer would read it at rest, from the
// device's orientation (beta about its x axis, gamma about its y axis),
// turned into the screen's axes for the angle the page is shown at.
glm::vec3 UpFromOrientation(double beta, double gamma, double screenAngle) {
  const double b = beta * kDegrees;
  const double g = gamma * kDegrees;
  // The world's up direction in device axes, with length 1. Lying flat (beta and gamma 0) gives
  // (0, 0, 1); standing upright (beta 90, gamma 0) gives (0, 1, 0). Turning about the vertical
  // does not change it, so the compass angle is not needed.
  const double x = -std::cos(b) * std::sin(g);
  const double y = std::sin(b);
  const double z = std::cos(b) * std::cos(g);
  const double a = screenAngle * kDegrees;
  const double screenX = x * std::cos(a) + y * std::sin(a);
  const double screenY = -x * std::sin(a) + y * std::cos(a);
  // Scales the unit vector to a reading at rest: upright at screen angle 0 becomes (0, 9.81, 0).
  // It comes from angles alone, so its length stays the same however the device is shaken.
  return glm::vec3(screenX, screenY, z) * static_cast<float>(kGravity);
}

}  // namespace

Html5Input::Html5Input(std::string canvas) : canvas_(std::move(canvas)) {
  // Each registration below passes this as user data, so the object must stay alive and in place
  // until the destructor removes the listeners.
  const char* target = canvas_.c_str();
  const char* page = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_keydown_callback(page, this, true, OnKey);
  emscripten_set_keyup_callback(page, this, true, OnKey);
  emscripten_set_mousedown_callback(target, this, true, OnMouse);
  // Released or moved outside the canvas still counts: a drag ends where it ends.
  emscripten_set_mouseup_callback(page, this, true, OnMouse);
  emscripten_set_mousemove_callback(page, this, true, OnMouse);
  // A touch keeps reporting to the element it began on even after the finger leaves it, so unlike
  // the mouse, its moves and ends can be heard on the canvas.
  emscripten_set_touchstart_callback(target, this, true, OnTouch);
  emscripten_set_touchend_callback(target, this, true, OnTouch);
  emscripten_set_touchmove_callback(target, this, true, OnTouch);
  emscripten_set_touchcancel_callback(target, this, true, OnTouch);
  emscripten_set_deviceorientation_callback(this, true, OnOrientation);
  emscripten_set_visibilitychange_callback(this, true, OnVisibility);
  emscripten_set_blur_callback(page, this, true, OnFocus);
  emscripten_set_focus_callback(page, this, true, OnFocus);
}

Html5Input::~Html5Input() {
  // This removes the listeners of everything registered through html5.h, not just those of this
  // object.
  emscripten_html5_remove_all_event_listeners();
}

void Html5Input::Drain(InputEvents& out) {
  // These first answers are written before the queue is applied, so an orientation event that is
  // already queued turns tiltSensor to true in the same call.
  if (!devicesAnnounced_) {
    // Until an orientation event arrives the device may have no sensor;
    // a touch screen the browser lists at once, as phones and tablets do.
    out.tiltSensor = false;
    out.touchScreen = EM_ASM_INT({ return navigator.maxTouchPoints > 0 ? 1 : 0; }) != 0;
    devicesAnnounced_ = true;
  }
  for (auto& key : queued_.keys) out.keys.push_back(std::move(key));
  for (const auto& pointer : queued_.pointers) out.pointers.push_back(pointer);
  // An optional is copied only when it is set; an empty one leaves what out already holds.
  if (queued_.tiltSensor) out.tiltSensor = queued_.tiltSensor;
  if (queued_.acceleration) out.acceleration = queued_.acceleration;
  if (queued_.applicationPaused) out.applicationPaused = queued_.applicationPaused;
  if (queued_.windowFocused) out.windowFocused = queued_.windowFocused;
  // Clearing must come before the resume step, or the false queued there for the next Drain would
  // be lost.
  queued_.Clear();
  if (resumeNextFrame_) {
    queued_.applicationPaused = false;
    resumeNextFrame_ = false;
  }
  ReadGamepads(out);
}

EM_BOOL Html5Input::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
  // Auto-repeat is not queued, so a held key gives one press until it is released.
  if (event->repeat) return EM_TRUE;
  const std::string name = KeyName(*event);
  if (name.empty()) return EM_FALSE;
  static_cast<Html5Input*>(self)->queued_.keys.push_back({name, type == EMSCRIPTEN_EVENT_KEYDOWN});
  // The page's own shortcuts (reload, devtools, zoom) keep working.
  return name.size() == 1 || name == "space" || name == "up" || name == "down" || name == "left" ||
         name == "right" || name == "tab" || name == "backspace";
}

EM_BOOL Html5Input::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
  auto& input = *static_cast<Html5Input*>(self);
  // Only button 0, the main one, presses and releases; moves skip the test because they belong to
  // no button.
  if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && event->button != 0) return EM_FALSE;
  PointerEvent::Phase phase = PointerEvent::Phase::Move;
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) phase = PointerEvent::Phase::Down;
  if (type == EMSCRIPTEN_EVENT_MOUSEUP) phase = PointerEvent::Phase::Up;
  input.AddPointer(phase, event->targetX, event->targetY, 0);
  return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

EM_BOOL Html5Input::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
  auto& input = *static_cast<Html5Input*>(self);
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    // The list also holds fingers that did not change in this event; without this test they would
    // be reported again.
    if (!touch.isChanged) continue;
    const auto known = input.fingers_.find(touch.identifier);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      int id = 1;
      // The new id is one above the highest in use. With fingers 1 and 2 down and 1 lifted, the
      // next finger gets 3, not 1; once all are lifted, numbering starts at 1 again.
      for (const auto& [finger, pointer] : input.fingers_) id = std::max(id, pointer + 1);
      input.fingers_[touch.identifier] = id;
      input.AddPointer(PointerEvent::Phase::Down, touch.targetX, touch.targetY, id);
      continue;
    }
    // A finger whose start was never recorded has no pointer id, so its moves and end are dropped.
    if (known == input.fingers_.end()) continue;
    const int id = known->second;
    if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
      input.AddPointer(PointerEvent::Phase::Move, touch.targetX, touch.targetY, id);
      continue;
    }
    // Both touchend and touchcancel arrive here, so a cancelled touch also ends with an Up and
    // leaves no finger held.
    input.fingers_.erase(known);
    input.AddPointer(PointerEvent::Phase::Up, touch.targetX, touch.targetY, id);
  }
  // Touches would otherwise scroll, zoom and arrive again as mouse clicks.
  return EM_TRUE;
}

EM_BOOL Html5Input::OnOrientation(int, const EmscriptenDeviceOrientationEvent* event, void* self) {
  auto& input = *static_cast<Html5Input*>(self);
  const double angle = EM_ASM_DOUBLE(
      { return (screen.orientation && screen.orientation.angle) || window.orientation || 0; });
  input.queued_.tiltSensor = true;
  input.queued_.acceleration = UpFromOrientation(event->beta, event->gamma, angle);
  return EM_FALSE;
}

// A hidden page runs no frames, so the pause and the return usually reach
// the same frame: the pause is delivered in it and the return in the next,
// so that the game sees both.
EM_BOOL Html5Input::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
  auto& input = *static_cast<Html5Input*>(self);
  const bool hidden = event->hidden != 0;
  // Hidden then shown before a Drain: the queued true stays, that Drain delivers it and the next
  // delivers false. If the pause was already drained, the return is queued directly. Hiding again
  // resets the flag.
  input.resumeNextFrame_ = !hidden && input.queued_.applicationPaused.value_or(false);
  if (!input.resumeNextFrame_) input.queued_.applicationPaused = hidden;
  return EM_FALSE;
}

EM_BOOL Html5Input::OnFocus(int type, const EmscriptenFocusEvent*, void* self) {
  static_cast<Html5Input*>(self)->queued_.windowFocused = type == EMSCRIPTEN_EVENT_FOCUS;
  return EM_FALSE;
}

void Html5Input::AddPointer(PointerEvent::Phase phase, double x, double y, int pointerId) {
  // With a ratio of 2, the CSS position (100, 50) becomes (200, 100). The ratio applies when the
  // event arrives, so changing it later leaves queued positions alone.
  const glm::vec2 position(static_cast<float>(x * pixelRatio_),
                           static_cast<float>(y * pixelRatio_));
  queued_.pointers.push_back({phase, position, pointerId});
}

void Html5Input::ReadGamepads(InputEvents& out) {
  // The status calls below read from this sample. If sampling fails, pads_ stays as it was and no
  // controller is reported as disconnected.
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
  std::map<int, PadState> seen;
  for (int pad = 0; pad < emscripten_get_num_gamepads(); ++pad) {
    EmscriptenGamepadEvent state{};
    if (emscripten_get_gamepad_status(pad, &state) != EMSCRIPTEN_RESULT_SUCCESS) continue;
    if (!state.connected) continue;
    PadState& now = seen[pad];
    const auto before = pads_.find(pad);
    const bool isNew = before == pads_.end();
    if (isNew) out.gamepads.push_back({GamepadEvent::Kind::Connected, pad, 0, 0.0f});
    // A new controller is compared with an all-zero state, so a button already held when it
    // appears is reported right after Connected.
    const PadState last = isNew ? PadState{} : before->second;
    for (int axis = 0; axis < 4 && axis < state.numAxes; ++axis) {
      now.axes[axis] = state.axis[axis];
      if (now.axes[axis] != last.axes[axis]) {
        out.gamepads.push_back(
            {GamepadEvent::Kind::Axis, pad, axis, static_cast<float>(now.axes[axis])});
      }
    }
    // Triggers are analog buttons 6 and 7 here but axes in the engine. Button 7 becomes
    // LeftTrigger + 1, which relies on RightTrigger following LeftTrigger in GamepadAxis.
    for (int trigger = 0; trigger < 2 && 6 + trigger < state.numButtons; ++trigger) {
      now.triggers[trigger] = state.analogButton[6 + trigger];
      if (now.triggers[trigger] != last.triggers[trigger]) {
        const int axis = static_cast<int>(GamepadAxis::LeftTrigger) + trigger;
        out.gamepads.push_back(
            {GamepadEvent::Kind::Axis, pad, axis, static_cast<float>(now.triggers[trigger])});
      }
    }
    for (int button = 0; button < static_cast<int>(kButtons.size()) && button < state.numButtons;
         ++button) {
      now.buttons[button] = state.digitalButton[button] != 0;
      if (kButtons[button] == kNoButton || now.buttons[button] == last.buttons[button]) continue;
      out.gamepads.push_back(
          {GamepadEvent::Kind::Button, pad, kButtons[button], now.buttons[button] ? 1.0f : 0.0f});
    }
  }
  // Controllers skipped above are absent from seen, so one that was known before and is now
  // missing or unconnected gets its Disconnected event here.
  for (const auto& [pad, state] : pads_) {
    if (!seen.count(pad)) out.gamepads.push_back({GamepadEvent::Kind::Disconnected, pad, 0, 0.0f});
  }
  pads_ = std::move(seen);
}

}  // namespace curbside::detail
