// SDL events to the engine's InputEvents: lower-case key names, the mouse as
// pointer 0 and fingers as pointers 1+, all in drawable pixels so that a
// high-DPI window hit-tests like any other.
#pragma once

#include <SDL2/SDL.h>

#include <map>

#include "engine/input/input_events.h"

namespace curbside::detail {

// F11 and Alt+Enter switch the window between full screen and a window.
bool IsFullscreenToggle(const SDL_KeyboardEvent& key);

class SdlEventTranslator {
 public:
  explicit SdlEventTranslator(SDL_Window* window) : window_(window) {}

  void Translate(const SDL_Event& event, InputEvents& out);

 private:
  void TranslateKey(const SDL_KeyboardEvent& key, InputEvents& out) const;
  void TranslateMouseButton(const SDL_MouseButtonEvent& button, InputEvents& out) const;
  void TranslateMouseMotion(const SDL_MouseMotionEvent& motion, InputEvents& out) const;
  void TranslateFinger(const SDL_TouchFingerEvent& finger, Uint32 type, InputEvents& out);
  void TranslateWindow(const SDL_WindowEvent& window, InputEvents& out) const;
  glm::vec2 WindowToDrawable(int x, int y) const;
  glm::vec2 DrawableSize() const;
  int PointerFor(SDL_FingerID finger);

  SDL_Window* window_;
  std::map<SDL_FingerID, int> fingers_;  // finger → pointer id while it touches
};

}  // namespace curbside::detail
