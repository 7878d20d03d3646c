// Pause placements of the placement-test path.
#include "game/ads/pause_menu_script.h"

#include "game/ads/ads_loader.h"

namespace curbside {

// Each string is a registered name, separate from the C++ method name beside it, so renaming a
// method does not change it.
CURBSIDE_REGISTER_COMPONENT(PauseMenuScript,
                            Operation("PauseMenuPlay", &PauseMenuScript::PauseMenuPlay),
                            Operation("PauseMenu_HomePlay", &PauseMenuScript::PauseMenu_HomePlay),
                            Operation("PauseMenu_RestartPlay",
                                      &PauseMenuScript::PauseMenu_RestartPlay),
                            Operation("Next_Scene", &PauseMenuScript::Next_Scene))

void PauseMenuScript::PauseMenuPlay() {
  // This action requests no scene change of its own.
  ShowPlacement(&AdsLoader::PauseMenuAds);
}

void PauseMenuScript::PauseMenu_HomePlay() {
  ShowPlacement(&AdsLoader::Pause_HomeAds);
  SceneManager::LoadScene("Main Menu");
}

void PauseMenuScript::PauseMenu_RestartPlay() {
  ShowPlacement(&AdsLoader::Pause_RestartAds);
  SceneManager::LoadScene("Pause");
}

void PauseMenuScript::Next_Scene() {
  // The same placement as PauseMenu_RestartPlay, so a change to Pause_RestartAds affects both
  // actions.
  ShowPlacement(&AdsLoader::Pause_RestartAds);
  SceneManager::LoadScene("Game Over");
}

}  // namespace curbside
