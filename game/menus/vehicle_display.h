// The showroom's stage: shows the vehicle that VehicleSelection has on
// display (its carSelect entry, no other), its name, and its figures as
// bars. Each bar's scale (its slider's maxValue) is scene data.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"

namespace curbside {

class VehicleSelection;

class VehicleDisplay : public Component {
  CURBSIDE_COMPONENT(VehicleDisplay)

 public:
  Ref<VehicleSelection> showroom;
  std::vector<std::string> names;  // by position
  Ref<Text> vehicleName;
  Ref<Slider> speedBar;
  Ref<Slider> handlingBar;
  Ref<Slider> acceBar;
  Ref<Slider> gripBar;

  // After the showroom's own update, so that an arrow pressed this frame shows at once.
  void LateUpdate() override;
};

}  // namespace curbside
