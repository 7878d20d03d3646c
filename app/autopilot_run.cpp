/*
 * Adds the autopilot's driver to the engine, tells when the result scene is reached, and turns the
 * stored outcome into a log line and an exit status.
 */
#include "app/autopilot_run.h"

#include <cstdio>
#include <stdexcept>

#include "engine/core/clock.h"
#include "platform/engine.h"

namespace curbside::detail {

void StoreLevelToPlay(int level) {
  PreferenceStore::SetInt("Level", level);
  PreferenceStore::SetInt("On", 1);
}

AutopilotRun::AutopilotRun() : startedAt_(std::chrono::steady_clock::now()) {
  const ComponentType* driver = ComponentType::Find(kDriverType);
  if (!driver) {
    throw std::runtime_error(std::string("no component named ") + kDriverType +
                             " drives in this build");
  }
  GameObject* seat = GameObject::Create("Autopilot");
  seat->AddComponent(*driver);
  DontDestroyOnLoad(seat);
}

bool AutopilotRun::RunEnded() const {
  return SceneManager::activeSceneName() == kResultScene;
}

int AutopilotRun::Finish() const {
  const double game = Clock::Get().unscaledTime;
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
  // The store is read only in the result scene: a run stopped earlier by a limit reports "no
  // outcome" and returns 1, even if an earlier run left "LevelComplete" stored.
  const std::string outcome =
      RunEnded() ? PreferenceStore::GetString("GameOver") : std::string("no outcome");
  char figures[160];
  // 600 s of game time in 12 s of wall time prints as 50x.
  std::snprintf(figures, sizeof figures, "%.1f s of game time in %.2f s of wall time (%.0fx)", game,
                wall, wall > 0.0 ? game / wall : 0.0);
  Debug::Log("Autopilot: " + outcome + " after " + figures);
  return outcome == "LevelComplete" ? 0 : 1;
}

}  // namespace curbside::detail
