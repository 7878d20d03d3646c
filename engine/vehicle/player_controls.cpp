/*
 * Gathers one frame's drive input from keyboard, game controllers, on-screen controls and tilt.
 * Each source fills its own DriveInput, with positive throttle forward and positive steer to the
 * right, and PlayerControls adds them up. Opposite inputs therefore cancel, and agreeing ones can
 * pass 1 until the vehicle rig clamps the total.
 */
#include "engine/vehicle/player_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"

namespace curbside::detail {

namespace {

bool Held(const char* first, const char* second) {
  return Input::GetKey(first) || Input::GetKey(second);
}

float Axis(bool negative, bool positive) {
  return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

// Travel is rescaled from the edge of the dead zone, so steering grows from 0 there instead of
// jumping. With a zone of 0.15, a reading of -0.575 gives (0.575 - 0.15) / 0.85 = 0.5, returned as
// -0.5.
float DeadZone(float value) {
  const float travel = (std::abs(value) - kStickDeadZone) / (1.0f - kStickDeadZone);
  return travel <= 0.0f ? 0.0f : std::copysign(std::min(travel, 1.0f), value);
}

void Add(DriveInput& sum, const DriveInput& part) {
  sum.throttle += part.throttle;
  sum.steer += part.steer;
  sum.brake += part.brake;
  sum.handbrake = sum.handbrake || part.handbrake;
}

// The brake pedal is negative throttle, not `brake`, so the rig can turn it into braking or
// reversing according to the speed.
void AddAction(DriveInput& drive, DriveAction action) {
  switch (action) {
    case DriveAction::Accelerate:
      drive.throttle += 1.0f;
      break;
    case DriveAction::Brake:
      drive.throttle -= 1.0f;
      break;
    case DriveAction::SteerLeft:
      drive.steer -= 1.0f;
      break;
    case DriveAction::SteerRight:
      drive.steer += 1.0f;
      break;
    case DriveAction::Handbrake:
      drive.handbrake = true;
      break;
  }
}

template <class T, class Visit>
void ForEachActive(Visit visit) {
  for (Component* component : World::Get().ComponentsOfType(T::StaticType())) {
    if (World::IsListed(component) && component->isActiveAndEnabled()) {
      visit(*static_cast<T*>(component));
    }
  }
}

}  // namespace

DriveInput KeyboardDrive() {
  DriveInput drive;
  drive.throttle = Axis(Held("down", "s"), Held("up", "w"));
  drive.steer = Axis(Held("left", "a"), Held("right", "d"));
  drive.handbrake = Input::GetKey("space");
  return drive;
}

DriveInput GamepadDrive(const GamepadState& pad) {
  DriveInput drive;
  drive.throttle = pad.axis(GamepadAxis::RightTrigger) - pad.axis(GamepadAxis::LeftTrigger);
  drive.steer = DeadZone(pad.axis(GamepadAxis::LeftX));
  drive.handbrake = pad.held(GamepadButton::South);
  return drive;
}

DriveInput OnScreenDrive() {
  DriveInput drive;
  ForEachActive<DriveButton>([&drive](const DriveButton& button) {
    if (button.held()) AddAction(drive, button.action);
  });
  ForEachActive<SteeringWheel>(
      [&drive](const SteeringWheel& wheel) { drive.steer += wheel.steer(); });
  return drive;
}

float TiltSteer(const glm::vec3& acceleration, float maxTiltDegrees) {
  // A device lying flat has no roll to measure, and a zero limit would divide by zero below.
  // Otherwise a roll of 15 degrees with a limit of 30 steers 0.5.
  if (maxTiltDegrees <= 0.0f || (acceleration.x == 0.0f && acceleration.y == 0.0f)) return 0.0f;
  // Turned clockwise, the reading (away from the ground) leans to the left.
  const float roll = glm::degrees(std::atan2(-acceleration.x, acceleration.y));
  return std::clamp(roll / maxTiltDegrees, -1.0f, 1.0f);
}

DriveInput PlayerControls() {
  DriveInput drive = KeyboardDrive();
  InputState& input = InputState::Get();
  // Stamped on every call, even when no controller is in the list.
  input.padsDroveFrame = Time::frameCount();
  for (const auto& [id, pad] : input.gamepads) Add(drive, GamepadDrive(pad));
  Add(drive, OnScreenDrive());
  if (VehicleInput::mode == VehicleInputMode::Tilt && input.tiltSensor) {
    drive.steer += TiltSteer(input.acceleration);
  }
  return drive;
}

}  // namespace curbside::detail
