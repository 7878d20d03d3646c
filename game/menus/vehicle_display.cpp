/*
 * Redraws the stage from VehicleSelection's activeObjectIdx on every frame, holding no selection
 * of its own. The index picks the one vehicle to show and the matching entry in the name and
 * figure lists, so those lists must share carSelect's order.
 */
#include "game/menus/vehicle_display.h"

#include "game/menus/showroom_rules.h"
#include "game/menus/vehicle_selection.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(VehicleDisplay, Field("showroom", &VehicleDisplay::showroom),
                            Field("names", &VehicleDisplay::names),
                            Field("vehicleName", &VehicleDisplay::vehicleName),
                            Field("speedBar", &VehicleDisplay::speedBar),
                            Field("handlingBar", &VehicleDisplay::handlingBar),
                            Field("acceBar", &VehicleDisplay::acceBar),
                            Field("gripBar", &VehicleDisplay::gripBar))

namespace {
void Fill(Slider* bar, float value) {
  // A bar the scene left empty is skipped.
  if (bar) bar->value = value;
}
}  // namespace

void VehicleDisplay::LateUpdate() {
  const VehicleSelection* selection = showroom.get();
  if (!selection) return;
  // An index outside the lists, such as -1, hides all the vehicles, blanks the name and sets the
  // bars to 0.
  const int shown = selection->activeObjectIdx;
  for (std::size_t i = 0; i < selection->carSelect.size(); ++i) {
    SetShown(selection->carSelect[i].get(), static_cast<int>(i) == shown);
  }
  if (vehicleName) vehicleName->text = EntryAt(names, shown);
  Fill(speedBar.get(), static_cast<float>(EntryAt(selection->_speed, shown)));
  Fill(handlingBar.get(), static_cast<float>(EntryAt(selection->_handling, shown)));
  Fill(acceBar.get(), static_cast<float>(EntryAt(selection->_acce, shown)));
  Fill(gripBar.get(), EntryAt(selection->_grip, shown));
}

}  // namespace curbside
