/*
 * Runs a small main menu whose isExit flag is kept in step with the exit panel by the exit buttons
 * and the Back key. Awake handles the stored sound and screen sleep; Start and Update deal with
 * the exit state. Play leaves for the showroom, with the loading overlay itself serving as the
 * mark that a load has begun.
 */
#include "game/menus/main_menu_script.h"

#include "game/level/hood_script.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(MainMenuScript, Field("exitPanel", &MainMenuScript::exitPanel),
                            Field("loading", &MainMenuScript::loading),
                            Field("isExit", &MainMenuScript::isExit),
                            Operation("ExitButton", &MainMenuScript::ExitButton),
                            Operation("YesExit", &MainMenuScript::YesExit),
                            Operation("NoExit", &MainMenuScript::NoExit),
                            Operation("PlayFunction", &MainMenuScript::PlayFunction),
                            Operation("RateUsFun", &MainMenuScript::RateUsFun),
                            Operation("MoreApps", &MainMenuScript::MoreApps))

void MainMenuScript::Awake() {
  ApplyStoredSound();
  Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
}

void MainMenuScript::Start() {
  isExit = false;
}

void MainMenuScript::Update() {
  if (!Input::GetBackKeyDown()) return;
  // The flag decides, not the panel, so code that opens or closes the panel must set both.
  if (isExit) {
    NoExit();
  } else {
    ExitButton();
  }
}

void MainMenuScript::ExitButton() {
  isExit = true;
  exitPanel->SetActive(true);
}

void MainMenuScript::YesExit() {
  Application::Quit();
}

void MainMenuScript::NoExit() {
  exitPanel->SetActive(false);
  isExit = false;
}

// A second press finds the overlay up and the load under way.
void MainMenuScript::PlayFunction() {
  if (loading->activeSelf()) return;
  // Raised before the load, since its active state is what stops a second press.
  loading->SetActive(true);
  SceneManager::LoadSceneAsync("Vehicle Selection");
}

void MainMenuScript::RateUsFun(const std::string& rateUsString) {
  Application::OpenURL(rateUsString);
}

void MainMenuScript::MoreApps(const std::string& moreApps) {
  Application::OpenURL(moreApps);
}

}  // namespace curbside
