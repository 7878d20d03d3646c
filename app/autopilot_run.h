// The executable's side of the autopilot: the level it starts in, the
// driver it adds by name (the engine knows no game classes), and the end
// of the run with its figures and exit status.
#pragma once

#include <chrono>
#include <string>

namespace curbside::detail {

// The scene a level is played in.
inline constexpr const char* kLevelScene = "Game Play";
// The scene the run controller loads when a run ends.
inline constexpr const char* kResultScene = "Game Over";
// The component type the autopilot is registered as.
inline constexpr const char* kDriverType = "AutopilotDriver";

// Stores the level to play and "On" = 1, so that the level starts as it
// does for a returning player: no tutorial, controls shown.
void StoreLevelToPlay(int level);

class AutopilotRun {
 public:
  // Adds the driver to an object kept across loads; throws
  // std::runtime_error when no component of that name is registered.
  AutopilotRun();

  // The run controller has ended the run.
  bool RunEnded() const;
  // Logs the outcome with the game and wall seconds and their ratio;
  // returns 0 when the level was completed, 1 otherwise.
  int Finish() const;

 private:
  std::chrono::steady_clock::time_point startedAt_;
};

}  // namespace curbside::detail
