// The placement-test main menu's play action.
#include "game/menus/main_menu_scripts.h"

#include "game/ads/ads_loader.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(MainMenuScripts,
                            Operation("MainMenuPlay", &MainMenuScripts::MainMenuPlay))

void MainMenuScripts::MainMenuPlay() {
  ShowPlacement(&AdsLoader::MainMenu_Ads);
  SceneManager::LoadScene("Pause");
}

}  // namespace curbside
