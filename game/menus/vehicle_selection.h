// The showroom: the vehicles one at a time behind left and right arrows,
// each with its figures and price; Buy pays for a locked vehicle from the
// balance, Play stores the vehicle on display (numbered from 0, as the
// level's template list is laid out) and moves on to the level list, Back
// returns to the main menu. Carries the free-cash panel. The scene itself
// shows the vehicle on display (see VehicleDisplay).
#pragma once

#include <string>
#include <vector>

#include "game/menus/showroom.h"
#include "platform/engine.h"

namespace curbside {

class VehicleSelection : public Showroom {
  CURBSIDE_COMPONENT(VehicleSelection)

 public:
  VehicleSelection() : Showroom("No Internet Connection", false) {}

  // The showroom of the running scene.
  static inline Ref<VehicleSelection> instance;

  // Parallel lists, one entry per vehicle; carSelect's length is the number of vehicles.
  std::vector<Ref<GameObject>> carSelect;
  std::vector<int> vehiclesPrices;
  std::vector<int> _speed;                 // km/h
  std::vector<int> _handling;              // %
  std::vector<int> _acce;                  // m/s2
  std::vector<float> _grip;                // g
  std::vector<Ref<GameObject>> car_Price;  // a price tag per vehicle
  Ref<Text> speed;
  Ref<Text> handling;
  Ref<Text> acce;
  Ref<Text> grip;
  Ref<Text> price;
  Ref<Button> leftButton;
  Ref<Button> rightButton;
  Ref<Button> buyBtn;
  Ref<GameObject> owned;
  Ref<GameObject> vehicleLockImage;
  Ref<GameObject> insuficientCash;  // its first child punches as it opens
  bool isInsuff = false;            // the insufficient-cash panel is open

  void Awake() override;
  void Start() override;

  void UnlockVehicle() override;
  void OKFun();
  void Play();
  void BackButton() { Leave(); }
  void SetLeftRightButtons(int number, int min, int max) override;
  void SetLocks() override;

  int vehicleCount() const override { return static_cast<int>(carSelect.size()); }
  // The figures of a position as the labels show them.
  std::string SpeedText(int position) const;
  std::string HandlingText(int position) const;
  std::string AcceText(int position) const;
  std::string GripText(int position) const;
  std::string PriceText(int position) const;

 protected:
  // The price and the figures of the vehicle on display.
  void ShowPosition(int position) override;
  bool insufficientOpen() const override { return isInsuff; }
  void CloseInsufficient() override { OKFun(); }

 private:
  void ShowFigures(int position);
};

}  // namespace curbside
