/*
 * Ownership and the balance are read from PreferenceStore on each call and no copy is kept here,
 * so a purchase shows at the next read. Showroom's Update and VehicleSelection's lock display and
 * Buy action rest on these functions.
 */
#include "game/menus/showroom_rules.h"

namespace curbside {

std::string OwnershipKey(int position) {
  return "Vehicle" + std::to_string(position + 1);
}

bool IsOwned(int position) {
  return PreferenceStore::GetInt(OwnershipKey(position)) != 0;
}

void MarkFirstVehicleOwned() {
  PreferenceStore::SetInt(OwnershipKey(0), 1);
}

bool BuyVehicle(int position, int price) {
  const int balance = PreferenceStore::GetInt("TotalEarning");
  // The price may use up the balance: 500 against 500 passes and leaves 0. A negative price is
  // refused because subtracting it would raise the balance.
  if (price < 0 || balance < price || IsOwned(position)) return false;
  PreferenceStore::SetMany({{"TotalEarning", balance - price}, {OwnershipKey(position), 1}});
  return true;
}

std::string BalanceText() {
  return std::to_string(PreferenceStore::GetInt("TotalEarning")) + " xp";
}

void SetShown(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetArrows(Button* left, Button* right, int number, int min, int max) {
  if (left) left->interactable = number > min;
  if (right) right->interactable = number < max;
}

ShowroomBack BackKeyRule(bool freeCashOpen, bool insufficientOpen, bool insufficientClosesOnBack) {
  if (!freeCashOpen && !insufficientOpen) return ShowroomBack::Leave;
  if (freeCashOpen && !insufficientOpen) return ShowroomBack::CloseFreeCash;
  // With both panels open this test fails too, so the key does nothing.
  if (!freeCashOpen && insufficientClosesOnBack) return ShowroomBack::CloseInsufficient;
  return ShowroomBack::Nothing;
}

}  // namespace curbside
