// Result-screen placements of the placement-test path.
#include "game/ads/game_over_script.h"

#include "game/ads/ads_loader.h"

namespace curbside {

// Each action runs its placement before asking for the scene; ShowPlacement also returns when no
// manager is registered, so the load still follows.
CURBSIDE_REGISTER_COMPONENT(GameOverScript, Operation("GOHome", &GameOverScript::GOHome),
                            Operation("GO_NextPlay", &GameOverScript::GO_NextPlay),
                            Operation("GO_RestartPlay", &GameOverScript::GO_RestartPlay))

void GameOverScript::GOHome() {
  ShowPlacement(&AdsLoader::GameOver_HomeAds);
  SceneManager::LoadScene("Main Menu");
}

// Loads the same scene as GOHome but advances GONextCounter, so the two rotations move
// independently.
void GameOverScript::GO_NextPlay() {
  ShowPlacement(&AdsLoader::GameOver_NextAds);
  SceneManager::LoadScene("Main Menu");
}

void GameOverScript::GO_RestartPlay() {
  ShowPlacement(&AdsLoader::GameOver_RestartAds);
  SceneManager::LoadScene("Game Over");
}

}  // namespace curbside
