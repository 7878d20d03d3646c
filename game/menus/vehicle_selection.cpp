/*
 * Drives the vehicle screen from two sources: the parallel scene lists, indexed by
 * activeObjectIdx, and the stored ownership and balance. The base class calls SetLeftRightButtons
 * and SetLocks each frame and ShowPosition after an arrow moves, so the lock display follows the
 * store while the texts change only on a move. Buying goes through BuyVehicle and changes no
 * balance here; Play checks the store again before it saves the choice and leaves.
 */
#include "game/menus/vehicle_selection.h"

#include <cstdio>

#include "game/ads/ads_loader.h"
#include "game/menus/panel_opening.h"
#include "game/menus/showroom_rules.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT_WITH_BASE(
    VehicleSelection, Showroom, Field("carSelect", &VehicleSelection::carSelect),
    Field("vehiclesPrices", &VehicleSelection::vehiclesPrices),
    Field("_speed", &VehicleSelection::_speed), Field("_handling", &VehicleSelection::_handling),
    Field("_acce", &VehicleSelection::_acce), Field("_grip", &VehicleSelection::_grip),
    Field("car_Price", &VehicleSelection::car_Price), Field("speed", &VehicleSelection::speed),
    Field("handling", &VehicleSelection::handling), Field("acce", &VehicleSelection::acce),
    Field("grip", &VehicleSelection::grip), Field("price", &VehicleSelection::price),
    Field("leftButton", &VehicleSelection::leftButton),
    Field("rightButton", &VehicleSelection::rightButton),
    Field("buyBtn", &VehicleSelection::buyBtn), Field("owned", &VehicleSelection::owned),
    Field("vehicleLockImage", &VehicleSelection::vehicleLockImage),
    Field("insuficientCash", &VehicleSelection::insuficientCash),
    Field("isInsuff", &VehicleSelection::isInsuff), Operation("OKFun", &VehicleSelection::OKFun),
    Operation("Play", &VehicleSelection::Play),
    Operation("BackButton", &VehicleSelection::BackButton))

namespace {
// The vehicles after the first one that can be bought here.
constexpr int kFirstForSale = 1;
// Positions 1 to 5 are owned under "Vehicle2" to "Vehicle6".
constexpr int kLastForSale = 5;
}  // namespace

void VehicleSelection::Awake() {
  instance = this;
  Time::SetTimeScale(1.0f);
  Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
}

void VehicleSelection::Start() {
  MarkFirstVehicleOwned();
  // The price text is not filled here: position 0 has just been marked owned, so SetLocks hides
  // its price label.
  ShowFigures(0);
}

void VehicleSelection::SetLeftRightButtons(int number, int min, int max) {
  SetArrows(leftButton.get(), rightButton.get(), number, min, max);
}

void VehicleSelection::SetLocks() {
  const bool ownedNow = IsOwned(activeObjectIdx);
  isLocked = !ownedNow;
  if (buyBtn) buyBtn->gameObject->SetActive(!ownedNow);
  SetShown(playButton.get(), ownedNow);
  SetShown(vehicleLockImage.get(), !ownedNow);
  SetShown(owned.get(), ownedNow);
  if (price) price->gameObject->SetActive(!ownedNow);
  for (std::size_t i = 0; i < car_Price.size(); ++i) {
    // At most one tag shows, the one at the displayed position, and none once that vehicle is
    // owned.
    SetShown(car_Price[i].get(), !ownedNow && static_cast<int>(i) == activeObjectIdx);
  }
}

void VehicleSelection::ShowPosition(int position) {
  price->text = PriceText(position);
  ShowFigures(position);
}

void VehicleSelection::ShowFigures(int position) {
  // A list shorter than carSelect gives 0 through EntryAt, so the label reads "0 km/h" instead of
  // reading past the end.
  speed->text = SpeedText(position);
  handling->text = HandlingText(position);
  acce->text = AcceText(position);
  grip->text = GripText(position);
}

std::string VehicleSelection::SpeedText(int position) const {
  return std::to_string(EntryAt(_speed, position)) + " km/h";
}

std::string VehicleSelection::HandlingText(int position) const {
  return std::to_string(EntryAt(_handling, position)) + " %";
}

std::string VehicleSelection::AcceText(int position) const {
  return std::to_string(EntryAt(_acce, position)) + " m/s2";
}

// Up to seven significant digits and no trailing zeros: 0.9 shows "0.9", 1 shows "1".
std::string VehicleSelection::GripText(int position) const {
  char digits[32];
  // Seven digits hide the float's rounding error: 0.9f widens to about 0.89999998, which prints as
  // 0.9.
  std::snprintf(digits, sizeof digits, "%.7g", static_cast<double>(EntryAt(_grip, position)));
  return std::string(digits) + " g";
}

std::string VehicleSelection::PriceText(int position) const {
  return std::to_string(EntryAt(vehiclesPrices, position)) + " xp";
}

void VehicleSelection::UnlockVehicle() {
  const int position = activeObjectIdx;
  // The size tests must stay ahead of the indexing below: && stops at the first false, so
  // vehiclesPrices is never read out of range.
  const bool forSale = position >= kFirstForSale && position <= kLastForSale &&
                       position < vehicleCount() &&
                       static_cast<std::size_t>(position) < vehiclesPrices.size();
  if (forSale && BuyVehicle(position, vehiclesPrices[static_cast<std::size_t>(position)])) {
    SetShown(vehicleLockImage.get(), false);
    return;
  }
  // While this is set, BackKeyRule gets insufficientOpen as true and, as the constructor passed
  // false, ignores the Back key until OKFun clears it.
  isInsuff = true;
  // The library's own punch length.
  OpenPanel(insuficientCash.get());
}

void VehicleSelection::OKFun() {
  insuficientCash->SetActive(false);
  isInsuff = false;
}

void VehicleSelection::Play() {
  if (leaving()) return;
  ShowPlacement(&AdsLoader::DestroyBanners);
  ShowPlacement(&AdsLoader::MainMenu_Ads);
  // From the store, not from the last frame's display: an arrow pressed in
  // this frame has moved to a vehicle whose lock is not shown yet.
  SetLocks();
  if (isLocked) return;
  // Stored from 0, unlike the ownership keys: the third vehicle is saved as 2 but owned under
  // "Vehicle3".
  PreferenceStore::SetInt("Vehicle", activeObjectIdx);
  LoadBehindLoadingScreen("Level Selection");
}

}  // namespace curbside
