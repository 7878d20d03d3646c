// The curbside executable: switches, start-up of the services, the splash
// scene, and the frame loop until the run ends.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace curbside::detail {

// A started run: the engine, the window and the first scene, between frames.
struct GameSession;
struct GameSessionDeleter {
  void operator()(GameSession* session) const;
};
using GameSessionPtr = std::unique_ptr<GameSession, GameSessionDeleter>;

// Returns the process exit status: 0 success, 1 failed script, 2 any other
// failure, among them preference values that could not be saved.
int RunGame(int argc, char** argv);

// The same run a frame at a time, for a host that owns the loop (the
// browser's animation frames). Starting throws std::exception with the
// line RunGame would print; a frame returns false once the run is over.
GameSessionPtr StartGameSession(const std::vector<std::string>& arguments);
bool RunSessionFrame(GameSession& session);
// Whether its frames follow a virtual clock (--headless, --script) rather than the wall's.
bool OnVirtualClock(const GameSession& session);
// The run's exit status, as RunGame's; closes the preference store.
int EndGameSession(GameSessionPtr session);

}  // namespace curbside::detail
