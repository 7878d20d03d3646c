#include "game/level/vehicle_camera_config.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(VehicleCameraConfig,
                            Field("automatic", &VehicleCameraConfig::automatic),
                            Field("distance", &VehicleCameraConfig::distance),
                            Field("height", &VehicleCameraConfig::height),
                            Field("splinesHolder", &VehicleCameraConfig::splinesHolder),
                            Field("sideCamera", &VehicleCameraConfig::sideCamera),
                            Field("gate", &VehicleCameraConfig::gate))

Ref<VehicleCameraConfig> VehicleCameraConfig::instance;

void VehicleCameraConfig::Awake() {
  instance = this;
}

}  // namespace curbside
