// The showroom: the vehicles one at a time behind left and right arrows,
// each with its figures and price; Buy pays for a locked vehicle from the
// balance, Play stores the vehicle on display (numbered from 0, as the
// level's template list is laid out) and moves on to the level list, Back
// returns to the main menu. Carries the free-cash panel. The scene itself
// shows the vehicle on display (see VehicleDisplay).
#pragma once

#include <string>
#include <vector>

#include "game/menus/free_cash_panel_host.h"
#include "platform/engine.h"

namespace curbside {

class VehicleSelection : public FreeCashPanelHost {
  CURBSIDE_COMPONENT(VehicleSelection)

 public:
  VehicleSelection() : FreeCashPanelHost("No Internet Connection") {}

  // The showroom of the running scene.
  static inline Ref<VehicleSelection> instance;

  int activeObjectIdx = 0;  // the position on display, from 0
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
  Ref<Text> totalEarningTxt;
  Ref<Button> leftButton;
  Ref<Button> rightButton;
  Ref<Button> buyBtn;
  Ref<GameObject> playButton;
  Ref<GameObject> owned;
  Ref<GameObject> vehicleLockImage;
  Ref<GameObject> insuficientCash;  // its first child punches as it opens
  Ref<GameObject> loading;          // the loading screen, inactive until the screen leaves
  bool isLocked = false;            // the vehicle on display is not owned
  bool isInsuff = false;            // the insufficient-cash panel is open

  void Awake() override;
  void Start() override;
  // The balance, the arrows, the lock display and the Back key.
  void Update() override;

  void LeftFun();
  void RightFun();
  // Buy: pays for the vehicle on display, or opens the insufficient-cash panel.
  void UnlockVehicle();
  void OKFun();
  void Play();
  void BackButton();
  void SetLeftRightButtons(int number, int min, int max);
  void SetLocks();

  int vehicleCount() const { return static_cast<int>(carSelect.size()); }
  // The figures of a position as the labels show them.
  std::string SpeedText(int position) const;
  std::string HandlingText(int position) const;
  std::string AcceText(int position) const;
  std::string GripText(int position) const;
  std::string PriceText(int position) const;

 private:
  void ShowFigures(int position);
  void Browse(int step);
  void LoadBehindLoadingScreen(const std::string& scene);
  bool leaving() const;
};

}  // namespace curbside
