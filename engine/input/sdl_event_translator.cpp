// Event translation for SdlEventTranslator.
#include "engine/input/sdl_event_translator.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace curbside::detail {

namespace {

// Turns an SDL key code into the name the rest of the engine uses: SDL's own name in lower case,
// so "Left Shift" becomes "left shift". A key SDL has no name for gives an empty string, which
// TranslateKey drops.
std::string KeyName(SDL_Keycode key) {
  // The Android back button acts as Escape everywhere in the game.
  if (key == SDLK_AC_BACK) return "escape";
  std::string name = SDL_GetKeyName(key);
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, and
  // SDL's names are UTF-8, whose bytes above 127 are negative where char is signed.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

}  // namespace

bool IsFullscreenToggle(const SDL_KeyboardEvent& key) {
  // Without this, holding the keys down would flip the window back and forth at the keyboard's
  // repeat rate.
  if (key.repeat != 0) return false;
  const SDL_Keycode code = key.keysym.sym;
  const bool enter = code == SDLK_RETURN || code == SDLK_KP_ENTER;
  // KMOD_ALT covers the left and the right Alt key, so testing for a nonzero overlap accepts
  // either one, whatever other modifiers are held.
  return code == SDLK_F11 || (enter && (key.keysym.mod & KMOD_ALT) != 0);
}

// Adds to what out already holds: keys and pointers are appended in order of arrival, while quit,
// pause, focus and size are plain values that a later event overwrites. Several events can
// therefore share one InputEvents, and a pause followed by a resume ends as resumed.
void SdlEventTranslator::Translate(const SDL_Event& event, InputEvents& out) {
  switch (event.type) {
    case SDL_QUIT:
      out.quit = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      TranslateKey(event.key, out);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      TranslateMouseButton(event.button, out);
      break;
    case SDL_MOUSEMOTION:
      TranslateMouseMotion(event.motion, out);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      TranslateFinger(event.tfinger, event.type, out);
      break;
    case SDL_WINDOWEVENT:
      TranslateWindow(event.window, out);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      out.applicationPaused = true;
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      out.applicationPaused = false;
      break;
    default:
      break;
  }
}

void SdlEventTranslator::TranslateKey(const SDL_KeyboardEvent& key, InputEvents& out) const {
  // A key held down gives one entry when it goes down and one when it comes up, however many
  // repeats SDL sends between them.
  if (key.repeat != 0) return;
  std::string name = KeyName(key.keysym.sym);
  if (name.empty()) return;
  out.keys.push_back({std::move(name), key.type == SDL_KEYDOWN});
}

// Mouse events that SDL synthesises from touches are dropped: the fingers
// already arrive as their own pointers.
void SdlEventTranslator::TranslateMouseButton(const SDL_MouseButtonEvent& button,
                                              InputEvents& out) const {
  if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
  const auto phase =
      button.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Phase::Down : PointerEvent::Phase::Up;
  // The mouse has pointer id 0 to itself, since PointerFor starts counting fingers at 1.
  out.pointers.push_back({phase, WindowToDrawable(button.x, button.y), 0});
}

void SdlEventTranslator::TranslateMouseMotion(const SDL_MouseMotionEvent& motion,
                                              InputEvents& out) const {
  if (motion.which == SDL_TOUCH_MOUSEID) return;
  // Moves are passed on whether or not a button is held, so the pointer's position stays current
  // between clicks.
  out.pointers.push_back({PointerEvent::Phase::Move, WindowToDrawable(motion.x, motion.y), 0});
}

// Likewise touches synthesised from the mouse are dropped.
void SdlEventTranslator::TranslateFinger(const SDL_TouchFingerEvent& finger, Uint32 type,
                                         InputEvents& out) {
  if (finger.touchId == SDL_MOUSE_TOUCHID) return;
  const auto known = fingers_.find(finger.fingerId);
  // Only a finger that went down here has a pointer id, so a move or lift of an unknown finger is
  // dropped. This also keeps the lookup below from reading the end iterator.
  if (type != SDL_FINGERDOWN && known == fingers_.end()) return;
  const int pointerId = type == SDL_FINGERDOWN ? PointerFor(finger.fingerId) : known->second;
  // SDL gives finger positions as fractions of the window, so they scale by the drawable size
  // directly and skip WindowToDrawable: 0.5 across a drawable 1920 wide is 960.
  const glm::vec2 position = glm::vec2(finger.x, finger.y) * DrawableSize();
  PointerEvent::Phase phase = PointerEvent::Phase::Move;
  if (type == SDL_FINGERDOWN) phase = PointerEvent::Phase::Down;
  if (type == SDL_FINGERUP) {
    phase = PointerEvent::Phase::Up;
    // Frees the id for the next finger. pointerId was copied out above, as the erase invalidates
    // the iterator it came from.
    fingers_.erase(finger.fingerId);
  }
  out.pointers.push_back({phase, position, pointerId});
}

void SdlEventTranslator::TranslateWindow(const SDL_WindowEvent& window, InputEvents& out) const {
  if (window.event == SDL_WINDOWEVENT_CLOSE) out.quit = true;
  if (window.event == SDL_WINDOWEVENT_MINIMIZED) out.applicationPaused = true;
  if (window.event == SDL_WINDOWEVENT_RESTORED) out.applicationPaused = false;
  if (window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.windowFocused = false;
  if (window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.windowFocused = true;
  if (window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    // The event carries the size in window units, so the drawable is asked for its size in pixels,
    // the unit the pointer positions use.
    const glm::vec2 size = DrawableSize();
    out.resizedWidth = static_cast<int>(size.x);
    out.resizedHeight = static_cast<int>(size.y);
  }
}

glm::vec2 SdlEventTranslator::DrawableSize() const {
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

// Scales each axis by drawable over window size: with a 1280x720 window on a 2560x1440 drawable,
// (100, 50) becomes (200, 100). A window with a zero side keeps the scale at 1, which avoids
// dividing by zero.
glm::vec2 SdlEventTranslator::WindowToDrawable(int x, int y) const {
  int windowWidth = 0;
  int windowHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  const glm::vec2 drawable = DrawableSize();
  const glm::vec2 scale = windowWidth > 0 && windowHeight > 0
                              ? drawable / glm::vec2(windowWidth, windowHeight)
                              : glm::vec2(1.0f);
  return glm::vec2(static_cast<float>(x), static_cast<float>(y)) * scale;
}

// The lowest free id, so a second finger is 2 while the first is down and
// ids stay small for the UI's per-pointer state.
int SdlEventTranslator::PointerFor(SDL_FingerID finger) {
  int id = 1;
  // Tries ids upwards until no finger in the map holds one. With fingers 1 and 2 down, lifting the
  // first frees 1, and the next finger gets 1 rather than 3.
  while (std::any_of(fingers_.begin(), fingers_.end(),
                     [id](const auto& entry) { return entry.second == id; })) {
    ++id;
  }
  fingers_[finger] = id;
  return id;
}

}  // namespace curbside::detail
