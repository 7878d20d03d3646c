// The other showroom: the same screen and flow as VehicleSelection, with
// every vehicle's model, figures and price as scene objects of their own
// and the prices fixed here. Next stores the vehicle on display numbered
// from 1, so the level it leads to lays its templates out from 1.
#pragma once

#include <vector>

#include "game/menus/showroom.h"
#include "platform/engine.h"

namespace curbside {

class CarChange : public Showroom {
  CURBSIDE_COMPONENT(CarChange)

 public:
  CarChange() : Showroom("No Internet Available", true) {}

  // Parallel lists, one entry per vehicle: the vehicle, its figures, its price.
  std::vector<Ref<GameObject>> vehicleList;
  std::vector<Ref<GameObject>> details;
  std::vector<Ref<GameObject>> prices;
  Ref<GameObject> leftButton;  // each arrow carries a Button
  Ref<GameObject> rightButton;
  Ref<GameObject> buyButton;
  Ref<GameObject> InsufficientPanel;  // its first child punches as it opens
  bool isSuff = false;                // the insufficient-cash panel is open

  void Awake() override;
  void Start() override;

  void UnlockVehicle() override;
  void Insufficient();
  void NextBtnFun();
  void BackFun() { Leave(); }
  void SetLeftRightButtons(int number, int min, int max) override;
  void SetLocks() override;

  int vehicleCount() const override { return static_cast<int>(vehicleList.size()); }
  // The fixed price of a position; 0 for one that cannot be bought here.
  static int PriceOf(int position);

 protected:
  // The vehicle, its figures and its price, each a scene object of its own.
  void ShowPosition(int position) override;
  bool insufficientOpen() const override { return isSuff; }
  void CloseInsufficient() override { Insufficient(); }
};

}  // namespace curbside
