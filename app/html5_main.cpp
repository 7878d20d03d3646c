// Entry point of the browser build: starts the run as the desktop does, then
// gives each of the page's animation frames one frame of the game. The page
// (web/shell.js) passes the switches, taken from the address's query.
#include <emscripten/emscripten.h>

#include <iostream>

#include "app/game_app.h"

namespace {

curbside::detail::GameSessionPtr& Session() {
  static curbside::detail::GameSessionPtr session;
  return session;
}

void Finish(int status) {
  emscripten_cancel_main_loop();
  EM_ASM({ Module.curbsideEnded($0); }, status);
}

// On a virtual clock nobody watches the frames (a test, the autopilot
// headless): each animation frame runs as many of them as fit in a few
// milliseconds, so a level takes seconds instead of minutes.
constexpr double kVirtualFramesBudgetMs = 12.0;

bool RunFrames() {
  curbside::detail::GameSession& session = *Session();
  if (!curbside::detail::OnVirtualClock(session)) return curbside::detail::RunSessionFrame(session);
  const double start = emscripten_get_now();
  while (emscripten_get_now() - start < kVirtualFramesBudgetMs) {
    if (!curbside::detail::RunSessionFrame(session)) return false;
  }
  return true;
}

void Frame() {
  try {
    if (RunFrames()) return;
    Finish(curbside::detail::EndGameSession(std::move(Session())));
  } catch (const std::exception& error) {
    std::cerr << "curbside: " << error.what() << "\n";
    Finish(2);
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Session() = curbside::detail::StartGameSession(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& error) {
    std::cerr << "curbside: " << error.what() << "\n";
    EM_ASM({ Module.curbsideEnded(2); });
    return 2;
  }
  EM_ASM({ Module.curbsideStarted(); });
  emscripten_set_main_loop(Frame, 0, true);
  return 0;
}
