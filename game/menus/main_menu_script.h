// A lighter main-menu controller: an exit confirmation, a play action and
// two links. It is the main-menu component that applies the stored "Sound"
// to the listener when it is created, so a menu may carry it switched off
// beside MainManager just for that.
#pragma once

#include <string>

#include "platform/engine.h"

namespace curbside {

class MainMenuScript : public Component {
  CURBSIDE_COMPONENT(MainMenuScript)

 public:
  Ref<GameObject> exitPanel;
  Ref<GameObject> loading;
  bool isExit = false;

  void Awake() override;
  void Start() override;
  // The Back key opens the exit confirmation, or closes it when it is open.
  void Update() override;

  void ExitButton();
  void YesExit();
  void NoExit();
  // Loads the showroom in the background behind the loading overlay.
  void PlayFunction();
  void RateUsFun(const std::string& rateUsString);
  void MoreApps(const std::string& moreApps);
};

}  // namespace curbside
