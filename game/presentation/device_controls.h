// On the driving controls: the on-screen pedals, arrows, wheel, horn and
// rewind show where a player can use them, that is on a touch screen or
// after choosing a control style in the settings (the mouse presses them
// then). Otherwise they are hidden and let presses through, and a small
// legend of the keys shows in their place. Their keys work either way; the
// first touch of a finger brings them up.
#pragma once

#include <vector>

#include "platform/engine.h"

namespace curbside {

class DeviceControls : public Component {
  CURBSIDE_COMPONENT(DeviceControls)

 public:
  // Each with a canvas group of its own, so that hiding them leaves the
  // group of the whole controls to the pick-up, rewind and hazard code.
  std::vector<Ref<GameObject>> touchControls;
  Ref<GameObject> keyLegend;

  // Whether the player stored a control style in the settings.
  static bool ControlStyleChosen();

  void Start() override;
  void Update() override;

 private:
  void Show(bool touch);

  bool styleChosen_ = false;
  bool shown_ = false;
  bool applied_ = false;
};

}  // namespace curbside
