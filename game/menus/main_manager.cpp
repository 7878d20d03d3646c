#include "game/menus/main_manager.h"

#include "game/menus/panel_opening.h"
#include "game/settings/game_settings_manager.h"
#include "game/state/loading_manager.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT_WITH_BASE(
    MainManager, FreeCashPanelHost, Field("hand", &MainManager::hand),
    Field("totalCoin", &MainManager::totalCoin), Field("settingPanel", &MainManager::settingPanel),
    Field("privacyPolicyPanel", &MainManager::privacyPolicyPanel),
    Field("exitpanel", &MainManager::exitpanel), Field("loading", &MainManager::loading),
    Field("isExit", &MainManager::isExit), Field("isSetting", &MainManager::isSetting),
    Field("isPrivacyPolicy", &MainManager::isPrivacyPolicy),
    Operation("OnPlay", &MainManager::OnPlay), Operation("OnSetting", &MainManager::OnSetting),
    Operation("OnSettingNo", &MainManager::OnSettingNo), Operation("OnExit", &MainManager::OnExit),
    Operation("OnExitYes", &MainManager::OnExitYes), Operation("OnExitNo", &MainManager::OnExitNo),
    Operation("OnPrivacyPolicy", &MainManager::OnPrivacyPolicy),
    Operation("OnPrivacyPolicyAccept", &MainManager::OnPrivacyPolicyAccept),
    Operation("OnHand", &MainManager::OnHand), Operation("OnRateUS", &MainManager::OnRateUS),
    Operation("OnMoreGame", &MainManager::OnMoreGame))

// The settings panel starts shown so that its manager applies the stored
// quality level and control style on every visit, not only once the player
// opens it; it is hidden before the first frame is drawn.
void MainManager::Start() {
  settingPanel->SetActive(false);
  // Only accepting closes the policy shown at a first start: its flag stays
  // clear, so the Back key does not dismiss it.
  if (PreferenceStore::GetInt("FirstTime") != 1) privacyPolicyPanel->SetActive(true);
  if (PreferenceStore::GetInt("hand") != 1) hand->SetActive(true);
  Time::SetTimeScale(1.0f);
}

void MainManager::Update() {
  totalCoin->text = std::to_string(PreferenceStore::GetInt("TotalEarning")) + " xp";
  if (Input::GetBackKeyDown() && !leaving()) OnBackKey();
}

// Each rule needs its own flag and no other; with two panels open the key
// does nothing.
void MainManager::OnBackKey() {
  const int open = int{isExit} + int{isSetting} + int{isPrivacyPolicy} + int{isFreeCash};
  if (open == 0) {
    exitpanel->SetActive(true);
    isExit = true;
  } else if (open > 1) {
    return;
  } else if (isExit) {
    OnExitNo();
  } else if (isSetting) {
    isSetting = false;
    if (GameSettingsManager* settings = GameSettingsManager::instance.get()) {
      settings->CancelSettings();
    }
    settingPanel->SetActive(false);
  } else if (isPrivacyPolicy) {
    privacyPolicyPanel->SetActive(false);
    isPrivacyPolicy = false;
  } else {
    OnFreeCashBack();
  }
}

void MainManager::OnPlay() {
  if (leaving()) return;
  LoadBehindLoadingScreen(loading.get(), "Vehicle Selection");
}

void MainManager::OnSetting() {
  isSetting = true;
  OpenPanel(settingPanel.get());
}

void MainManager::OnSettingNo() {
  isSetting = false;
  settingPanel->SetActive(false);
}

void MainManager::OnExit() {
  isExit = true;
  OpenPanel(exitpanel.get());
}

void MainManager::OnExitYes() {
  Application::Quit();
}

void MainManager::OnExitNo() {
  isExit = false;
  exitpanel->SetActive(false);
}

void MainManager::OnPrivacyPolicy() {
  isPrivacyPolicy = true;
  privacyPolicyPanel->SetActive(true);
}

void MainManager::OnPrivacyPolicyAccept() {
  isPrivacyPolicy = false;
  privacyPolicyPanel->SetActive(false);
  PreferenceStore::SetInt("FirstTime", 1);
}

void MainManager::OnHand() {
  PreferenceStore::SetInt("hand", 1);
  hand->SetActive(false);
}

void MainManager::OnRateUS() {
  Application::OpenURL("market://details?id=" + Application::identifier());
}

void MainManager::OnMoreGame() {
  Application::OpenURL(Application::moreGamesAddress());
}

bool MainManager::leaving() const {
  return loading->activeSelf();
}

}  // namespace curbside
