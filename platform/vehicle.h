// The vehicle package: a controller on Bullet's raycast vehicle, the drive
// input that every control feeds, the player's input mode, a chase camera
// and the dashboard's record, replay and neutral operations.
//
// The controller sits beside the Rigidbody (the chassis) on the vehicle's
// root. Its wheels are rays cast down from four suspension mounts; they
// stand on solid colliders only, so markers and other trigger volumes on
// the road never lift a wheel off the ground. Forward is -z.
#pragma once

#include <deque>
#include <memory>

#include "platform/engine.h"

namespace curbside {

namespace detail {
class VehicleRig;
}

// What the driver asks for. The game's controls and the autopilot write it;
// the keyboard (arrows or WASD, space for the handbrake) adds to it. The
// controller reads it every physics step.
struct DriveInput {
  float throttle = 0.0f;  // -1 full reverse .. 1 full ahead; against the motion it brakes
  float steer = 0.0f;     // -1 full left .. 1 full right
  float brake = 0.0f;     // 0 .. 1
  bool handbrake = false;
};

enum class VehicleInputMode { TouchButtons, SteeringWheel, Tilt, Joystick };

// The control style the player chose. The game stores it and its on-screen
// controls follow it; the keyboard works in every mode.
class VehicleInput {
 public:
  static inline VehicleInputMode mode = VehicleInputMode::TouchButtons;
};

enum class Wheel { FrontLeft, FrontRight, RearLeft, RearRight };

enum class RecorderState { Idle, Recording, Replaying };

// One recorded physics step of the vehicle.
struct VehiclePose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class VehicleController final : public Component {
  CURBSIDE_COMPONENT(VehicleController)
 public:
  VehicleController();
  ~VehicleController() override;

  // Wheel layout in the vehicle's own axes, metres: wheels at x = ±trackWidth/2,
  // front axle at z = -frontAxle, rear axle at z = +rearAxle, mounts at y = mountHeight.
  float frontAxle = 1.3f;
  float rearAxle = 1.3f;
  float trackWidth = 1.6f;
  float mountHeight = 0.0f;
  float wheelRadius = 0.35f;

  // Suspension. Stiffness and damping are per unit of chassis mass.
  float suspensionRestLength = 0.3f;
  float maxSuspensionTravel = 0.2f;  // metres
  float suspensionStiffness = 30.0f;
  float suspensionCompression = 2.2f;
  float suspensionDamping = 3.3f;
  float maxSuspensionForce = 50000.0f;  // newtons per wheel
  float frictionSlip = 2.0f;
  float rollInfluence = 0.1f;

  // Drive, shared by the four wheels.
  float engineForce = 6000.0f;     // newtons at full throttle
  float brakeForce = 9000.0f;      // newtons at full brake
  float handbrakeForce = 6000.0f;  // newtons, rear wheels
  float coastForce = 300.0f;       // newtons of rolling resistance with no pedal pressed
  float maxSteerAngle = 35.0f;     // degrees
  float steerSpeed = 150.0f;       // degrees per second
  float maxSpeedKmh = 120.0f;
  float maxReverseSpeedKmh = 25.0f;

  DriveInput input;

  // Ground contact of each wheel, refreshed every physics step.
  bool frontLeftGrounded = false;
  bool frontRightGrounded = false;
  bool rearLeftGrounded = false;
  bool rearRightGrounded = false;
  bool IsGrounded(Wheel wheel) const;
  int wheelsOnGround() const;

  float forwardSpeed() const;  // metres per second along forward; negative when reversing
  float steerAngle() const;    // degrees the front wheels are turned; positive to the right

  // Dashboard. Record samples the pose every physics step (the last five
  // minutes are kept); Replay plays the recording back, moving the vehicle
  // as a kinematic body, and ends by itself; Neutral stops both and
  // releases the drive input.
  void Record();
  void Replay();
  void Neutral();
  RecorderState recorderState() const;
  const std::deque<VehiclePose>& recording() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::VehicleRig;
  std::unique_ptr<detail::VehicleRig> rig_;
};

// Follows a vehicle from behind and above, smoothly, looking at it. With no
// target set it follows the first vehicle controller in the scene.
class VehicleCamera final : public Component {
  CURBSIDE_COMPONENT(VehicleCamera)
 public:
  Ref<Transform> target;
  float distance = 6.0f;     // metres behind
  float height = 2.5f;       // metres above
  float lookHeight = 1.0f;   // metres above the target's origin it looks at
  float followSpeed = 5.0f;  // 1/s; larger follows more tightly

  void OnEnable() override;
  void LateUpdate() override;

 private:
  bool placed_ = false;
};

// The engine's note: sets the pitch and volume of the AudioSource beside it
// (a looped engine clip) from the speed of the VehicleController beside it,
// from idle at a standstill to top at the controller's top speed.
class VehicleEngineSound final : public Component {
  CURBSIDE_COMPONENT(VehicleEngineSound)
 public:
  float idlePitch = 0.8f;
  float topPitch = 1.8f;
  float idleVolume = 0.35f;
  float topVolume = 0.9f;

  void Update() override;
};

// The dashboard's buttons call these; they act on `vehicle`, or on the first
// vehicle controller in the scene when it is unset.
class VehicleDashboard final : public Component {
  CURBSIDE_COMPONENT(VehicleDashboard)
 public:
  Ref<VehicleController> vehicle;
  void Record();
  void Replay();
  void Neutral();

 private:
  VehicleController* Target() const;
};

}  // namespace curbside
