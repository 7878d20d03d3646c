// The engine note follows the speed, so that the loop rises as the taxi
// pulls away and settles back to idle when it stops.
#include <algorithm>
#include <cmath>

#include "platform/vehicle.h"

namespace curbside {

namespace {
constexpr float kKmhPerMetrePerSecond = 3.6f;
}  // namespace

CURBSIDE_REGISTER_COMPONENT(VehicleEngineSound, Field("idlePitch", &VehicleEngineSound::idlePitch),
                            Field("topPitch", &VehicleEngineSound::topPitch),
                            Field("idleVolume", &VehicleEngineSound::idleVolume),
                            Field("topVolume", &VehicleEngineSound::topVolume))

void VehicleEngineSound::Update() {
  const auto* controller = GetComponent<VehicleController>();
  auto* source = GetComponent<AudioSource>();
  if (!controller || !source) return;
  const float kmh = std::abs(controller->forwardSpeed()) * kKmhPerMetrePerSecond;
  const float revs =
      controller->maxSpeedKmh > 0.0f ? std::clamp(kmh / controller->maxSpeedKmh, 0.0f, 1.0f) : 0.0f;
  source->pitch = idlePitch + (topPitch - idlePitch) * revs;
  source->volume = idleVolume + (topVolume - idleVolume) * revs;
}

}  // namespace curbside
