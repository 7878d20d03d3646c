// What the two showroom screens share: ownership in the store, the purchase,
// the balance text, the browsing arrows and the Back key's order of panels.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"

namespace curbside {

// "Vehicle1" for the first vehicle of the showroom (position 0), up to
// "Vehicle6".
std::string OwnershipKey(int position);
// Any non-zero value counts as owned.
bool IsOwned(int position);
void MarkFirstVehicleOwned();

// Charges `price` to "TotalEarning" and marks the vehicle owned, only when
// the balance covers the price and the vehicle is not owned yet, so that
// the balance never goes below 0 and nothing is paid for twice; the price
// and the ownership are one write. Returns whether the vehicle was bought.
bool BuyVehicle(int position, int price);

// "1234 xp", the balance as every menu shows it.
std::string BalanceText();

// The entry of a position in one of the screen's parallel lists; empty
// (0, a null reference) past the end of a list the scene made shorter.
template <typename T>
T EntryAt(const std::vector<T>& list, int position) {
  const auto index = static_cast<std::size_t>(position);
  return position >= 0 && index < list.size() ? list[index] : T{};
}

// Switches an object of the screen on or off; a reference the scene left
// empty is skipped.
void SetShown(GameObject* object, bool shown);

// The arrows at the ends of the row: neither usable past its own end.
void SetArrows(Button* left, Button* right, int number, int min, int max);

// The free-cash and insufficient-cash panels' share of the Back key.
enum class ShowroomBack { Leave, CloseFreeCash, CloseInsufficient, Nothing };
// `insufficientClosesOnBack`: one showroom lets the Back key close its
// insufficient-cash panel when it is the only panel open; the other leaves
// it to the panel's OK button.
ShowroomBack BackKeyRule(bool freeCashOpen, bool insufficientOpen, bool insufficientClosesOnBack);

}  // namespace curbside
