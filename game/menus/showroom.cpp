#include "game/menus/showroom.h"

#include "game/ads/ads_loader.h"
#include "game/menus/showroom_rules.h"
#include "game/state/loading_manager.h"

namespace curbside {

CURBSIDE_REGISTER_BASE_WITH_BASE(Showroom, FreeCashPanelHost,
                                 Field("activeObjectIdx", &Showroom::activeObjectIdx),
                                 Field("totalEarningTxt", &Showroom::totalEarningTxt),
                                 Field("playButton", &Showroom::playButton),
                                 Field("loading", &Showroom::loading),
                                 Field("isLocked", &Showroom::isLocked),
                                 Operation("LeftFun", &Showroom::LeftFun),
                                 Operation("RightFun", &Showroom::RightFun),
                                 Operation("UnlockVehicle", &Showroom::UnlockVehicle),
                                 Operation("SetLocks", &Showroom::SetLocks))

void Showroom::Update() {
  totalEarningTxt->text = BalanceText();
  SetLeftRightButtons(activeObjectIdx, 0, vehicleCount() - 1);
  SetLocks();
  if (!Input::GetBackKeyDown()) return;
  switch (BackKeyRule(isFreeCash, insufficientOpen(), insufficientClosesOnBack_)) {
    case ShowroomBack::Leave:
      Leave();
      break;
    case ShowroomBack::CloseFreeCash:
      OnFreeCashBack();
      break;
    case ShowroomBack::CloseInsufficient:
      CloseInsufficient();
      break;
    case ShowroomBack::Nothing:
      break;
  }
}

void Showroom::LeftFun() {
  Browse(-1);
}

void Showroom::RightFun() {
  Browse(1);
}

// The arrows stop at the ends; a call past an end (from a script, or a
// binding of a scene with fewer vehicles) stays where it is.
void Showroom::Browse(int step) {
  const int position = activeObjectIdx + step;
  if (position < 0 || position >= vehicleCount()) return;
  activeObjectIdx = position;
  ShowPosition(position);
}

void Showroom::Leave() {
  if (leaving()) return;
  ShowPlacement(&AdsLoader::DestroyBanners);
  LoadBehindLoadingScreen("Main Menu");
}

void Showroom::LoadBehindLoadingScreen(const std::string& scene) {
  curbside::LoadBehindLoadingScreen(loading.get(), scene);
}

// Once the loading screen is up, the screen has left: a second press must
// not start another load.
bool Showroom::leaving() const {
  return loading->activeSelf();
}

}  // namespace curbside
