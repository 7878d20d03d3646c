// What the player's own controls add to every vehicle's drive input in this
// frame, each part on its own so that it can be checked on its own.
#pragma once

#include <glm/glm.hpp>

#include "engine/input/input_state.h"
#include "platform/vehicle.h"

namespace curbside::detail {

inline constexpr float kMaxTiltDegrees = 30.0f;
// Stick travel that steers nothing, so that a worn stick does not drift.
inline constexpr float kStickDeadZone = 0.15f;

// Keyboard, game controllers, held on-screen buttons and wheels, and tilt
// when it is the input mode and the device has a sensor. Not clamped.
DriveInput PlayerControls();

DriveInput KeyboardDrive();
DriveInput GamepadDrive(const GamepadState& pad);
// The on-screen buttons and wheels that are held.
DriveInput OnScreenDrive();
// Steer from the device's roll: full lock at `maxTiltDegrees` either way.
float TiltSteer(const glm::vec3& acceleration, float maxTiltDegrees = kMaxTiltDegrees);

}  // namespace curbside::detail
