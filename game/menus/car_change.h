// The other showroom: the same screen and flow as VehicleSelection, with
// every vehicle's model, figures and price as scene objects of their own
// and the prices fixed here. Next stores the vehicle on display numbered
// from 1, so the level it leads to lays its templates out from 1.
#pragma once

#include <string>
#include <vector>

#include "game/menus/free_cash_panel_host.h"
#include "platform/engine.h"

namespace curbside {

class CarChange : public FreeCashPanelHost {
  CURBSIDE_COMPONENT(CarChange)

 public:
  CarChange() : FreeCashPanelHost("No Internet Available") {}

  int activeObjectIdx = 0;  // the position on display, from 0
  // Parallel lists, one entry per vehicle: the vehicle, its figures, its price.
  std::vector<Ref<GameObject>> vehicleList;
  std::vector<Ref<GameObject>> details;
  std::vector<Ref<GameObject>> prices;
  Ref<Text> totalEarningTxt;
  Ref<GameObject> leftButton;  // each arrow carries a Button
  Ref<GameObject> rightButton;
  Ref<GameObject> buyButton;
  Ref<GameObject> playButton;
  Ref<GameObject> InsufficientPanel;  // its first child punches as it opens
  Ref<GameObject> loading;            // the loading screen, with its loader
  bool isLocked = false;              // the vehicle on display is not owned
  bool isSuff = false;                // the insufficient-cash panel is open

  void Awake() override;
  void Start() override;
  // The balance, the arrows, the lock display and the Back key.
  void Update() override;

  void LeftFun();
  void RightFun();
  // Buy: pays for the vehicle on display, or opens the insufficient-cash panel.
  void UnlockVehicle();
  void Insufficient();
  void NextBtnFun();
  void BackFun();
  void SetLeftRightButtons(int number, int min, int max);
  void SetLocks();

  int vehicleCount() const { return static_cast<int>(vehicleList.size()); }
  // The fixed price of a position; 0 for one that cannot be bought here.
  static int PriceOf(int position);

 private:
  void Browse(int step);
  void ShowPosition(int position);
  void LoadBehindLoadingScreen(const std::string& scene);
  bool leaving() const;
};

}  // namespace curbside
