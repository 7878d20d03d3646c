// Per-vehicle settings on the root of every vehicle template: the chase
// camera's distance and height, and the objects the boarding sequences use
// (the passengers' walking paths, the side camera and the door).
#pragma once

#include "platform/engine.h"

namespace curbside {

class VehicleCameraConfig : public Component {
  CURBSIDE_COMPONENT(VehicleCameraConfig)

  // The vehicle placed in the level: the one created last.
  static Ref<VehicleCameraConfig> instance;

  bool automatic = false;
  float distance = 6.0f;
  float height = 1.5f;
  Ref<GameObject> splinesHolder;
  Ref<GameObject> sideCamera;
  Ref<GameObject> gate;

  void Awake() override;
};

}  // namespace curbside
