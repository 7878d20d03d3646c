#include "game/menus/car_change.h"

#include <array>

#include "game/ads/ads_loader.h"
#include "game/menus/panel_opening.h"
#include "game/menus/showroom_rules.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT_WITH_BASE(
    CarChange, Showroom, Field("vehicleList", &CarChange::vehicleList),
    Field("details", &CarChange::details), Field("prices", &CarChange::prices),
    Field("leftButton", &CarChange::leftButton), Field("rightButton", &CarChange::rightButton),
    Field("buyButton", &CarChange::buyButton),
    Field("InsufficientPanel", &CarChange::InsufficientPanel), Field("isSuff", &CarChange::isSuff),
    Operation("Insufficient", &CarChange::Insufficient),
    Operation("NextBtnFun", &CarChange::NextBtnFun), Operation("BackFun", &CarChange::BackFun))

namespace {
// By position; the first vehicle is owned from the start, and a sixth one
// has no price here.
constexpr std::array<int, 5> kPrices = {0, 1000, 1400, 1800, 2200};
constexpr float kPunchSeconds = 1.0f;

Button* ButtonOn(const Ref<GameObject>& object) {
  return object ? object->GetComponent<Button>() : nullptr;
}
}  // namespace

int CarChange::PriceOf(int position) {
  const auto index = static_cast<std::size_t>(position);
  // Position 2 costs 1400, while 0, negative positions and those from 5 up give 0, which
  // UnlockVehicle treats as not for sale.
  return position > 0 && index < kPrices.size() ? kPrices[index] : 0;
}

void CarChange::Awake() {
  // Done in Awake so that the ownership is in place before the first Update draws the locks.
  MarkFirstVehicleOwned();
  Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
}

void CarChange::Start() {
  Time::SetTimeScale(1.0f);
  isLocked = false;
}

void CarChange::SetLeftRightButtons(int number, int min, int max) {
  SetArrows(ButtonOn(leftButton), ButtonOn(rightButton), number, min, max);
}

void CarChange::SetLocks() {
  // Buy and the price show exactly when Play is hidden, all from a single ownership test.
  const bool ownedNow = IsOwned(activeObjectIdx);
  isLocked = !ownedNow;
  SetShown(buyButton.get(), !ownedNow);
  SetShown(playButton.get(), ownedNow);
  SetShown(EntryAt(prices, activeObjectIdx).get(), !ownedNow);
}

void CarChange::ShowPosition(int position) {
  for (const auto* list : {&vehicleList, &details, &prices}) {
    // Each list is walked to its own length, so a shorter one simply has nothing to show for the
    // later positions.
    for (std::size_t i = 0; i < list->size(); ++i) {
      SetShown((*list)[i].get(), static_cast<int>(i) == position);
    }
  }
}

// Buy is hidden for an owned vehicle, but the ownership is tested here as
// well: a press that reaches an owned vehicle must not charge for it again.
void CarChange::UnlockVehicle() {
  const int position = activeObjectIdx;
  const bool forSale = PriceOf(position) > 0 && position < vehicleCount();
  // A successful purchase returns at once and the next Update swaps Buy for Play. A position with
  // no price never reaches BuyVehicle and opens the panel, just as a refused purchase does.
  if (forSale && BuyVehicle(position, PriceOf(position))) return;
  isSuff = true;
  OpenPanel(InsufficientPanel.get(), kPunchSeconds);
}

void CarChange::Insufficient() {
  InsufficientPanel->SetActive(false);
  // The Back key reads this flag rather than the panel, so both must change together.
  isSuff = false;
}

void CarChange::NextBtnFun() {
  // A repeated press would otherwise run the placement and the scene load again.
  if (leaving()) return;
  // From the store, not from the last frame's display (see SetLocks).
  SetLocks();
  if (isLocked) return;
  ShowPlacement(&AdsLoader::HideBanner);
  // Stored before the load starts; position 2 is written as 3.
  PreferenceStore::SetInt("Vehicle", activeObjectIdx + 1);
  LoadBehindLoadingScreen("Level Selection");
}

}  // namespace curbside
