// What the two showrooms (VehicleSelection, CarChange) have the same: the
// vehicle on display behind the left and right arrows, the balance, the lock
// display and the Back key every frame, the way out behind the loading
// screen, and the free-cash panel. How a position shows, what a vehicle
// costs and whether Back closes the insufficient-cash panel are each
// showroom's own.
#pragma once

#include <string>

#include "game/menus/free_cash_panel_host.h"
#include "platform/engine.h"

namespace curbside {

class Showroom : public FreeCashPanelHost {
  CURBSIDE_COMPONENT_BASE(Showroom)

  int activeObjectIdx = 0;  // the position on display, from 0
  Ref<Text> totalEarningTxt;
  Ref<GameObject> playButton;
  Ref<GameObject> loading;  // the loading screen, inactive until the screen leaves
  bool isLocked = false;    // the vehicle on display is not owned

  // The balance, the arrows, the lock display and the Back key.
  void Update() override;

  void LeftFun();
  void RightFun();
  // Buy: pays for the vehicle on display, or opens the insufficient-cash panel.
  virtual void UnlockVehicle() = 0;
  virtual void SetLeftRightButtons(int number, int min, int max) = 0;
  virtual void SetLocks() = 0;

  virtual int vehicleCount() const = 0;

 protected:
  Showroom(std::string offlineMessage, bool insufficientClosesOnBack)
      : FreeCashPanelHost(std::move(offlineMessage)),
        insufficientClosesOnBack_(insufficientClosesOnBack) {}

  // Shows the vehicle an arrow has moved to.
  virtual void ShowPosition(int position) = 0;
  virtual bool insufficientOpen() const = 0;
  virtual void CloseInsufficient() = 0;

  // The Back action, the button's and the key's: to the main menu.
  void Leave();
  void LoadBehindLoadingScreen(const std::string& scene);
  bool leaving() const;

 private:
  void Browse(int step);

  bool insufficientClosesOnBack_;
};

}  // namespace curbside
