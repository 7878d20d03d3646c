// The main menu: the balance, the pointing-hand hint until it is tapped
// once, the privacy policy until it is accepted, Play (the showroom), the
// settings panel, free cash, rating, the maker's other games and the exit
// confirmation. The Back key closes the one panel that is open, or opens
// the exit confirmation when none is.
#pragma once

#include "game/menus/free_cash_panel_host.h"
#include "platform/engine.h"

namespace curbside {

class MainManager : public FreeCashPanelHost {
  CURBSIDE_COMPONENT(MainManager)

 public:
  MainManager() : FreeCashPanelHost("No Internet Available") {}

  Ref<GameObject> hand;
  Ref<Text> totalCoin;
  Ref<GameObject> settingPanel;  // carries the GameSettingsManager
  Ref<GameObject> privacyPolicyPanel;
  Ref<GameObject> exitpanel;
  Ref<GameObject> loading;  // the loading screen, inactive until the screen leaves
  // True while that panel is open as far as the Back key is concerned.
  bool isExit = false;
  bool isSetting = false;
  bool isPrivacyPolicy = false;

  void Start() override;
  void Update() override;

  void OnPlay();
  void OnSetting();
  void OnSettingNo();
  void OnExit();
  void OnExitYes();
  void OnExitNo();
  void OnPrivacyPolicy();
  void OnPrivacyPolicyAccept();
  void OnHand();
  void OnRateUS();
  void OnMoreGame();

 private:
  void OnBackKey();
  // True once the loading screen is up: nothing else may start a load.
  bool leaving() const;
};

}  // namespace curbside
