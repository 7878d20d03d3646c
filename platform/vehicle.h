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
#include <optional>
#include <set>
#include <vector>

#include "platform/engine.h"

namespace curbside {

namespace detail {
class VehicleRig;
}

// What the driver asks for. The game's controls and the autopilot write it;
// the player's own controls add to it: the keyboard (arrows or WASD, space
// for the handbrake), game controllers (right trigger ahead, left trigger
// back, left stick to steer, the south button for the handbrake), the
// on-screen buttons and steering wheel while they are held, and tilt. The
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

// One wheel as the physics has it, for the model that shows it, in the
// vehicle's own axes.
struct WheelState {
  float steer = 0.0f;         // degrees turned about +y; positive to the right
  float spin = 0.0f;          // degrees rolled about the axle (+x); rolling ahead makes it fall
  float centreHeight = 0.0f;  // metres: the mount's height less the spring's length
};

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
  // None before the first physics step with a chassis.
  std::optional<WheelState> wheelState(Wheel wheel) const;
  // Whether the last physics step braked: the brake, the throttle against
  // the motion or the handbrake; rolling to a stop by itself does not count.
  bool braking() const;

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

// Follows a vehicle from behind and above, smoothly, looking at it: it
// keeps its distance and trails the vehicle's heading, never by more than
// `mostLag`, so that a turn is watched from behind, not from the side. With
// no target set it follows the first vehicle controller in the scene.
class VehicleCamera final : public Component {
  CURBSIDE_COMPONENT(VehicleCamera)
 public:
  Ref<Transform> target;
  float distance = 6.0f;     // metres behind
  float height = 2.5f;       // metres above
  float lookHeight = 1.0f;   // metres above the target's origin it looks at
  float followSpeed = 5.0f;  // 1/s; larger follows more tightly
  float mostLag = 20.0f;     // degrees

  void OnEnable() override;
  void LateUpdate() override;

 private:
  bool placed_ = false;
  float heading_ = 0.0f;  // radians about +y; 0 behind a vehicle facing -z
  float height_ = 0.0f;   // metres, world
};

// Shows one wheel of the vehicle controller above it: each frame it turns
// its object to the wheel's steering and roll and sets its height to the
// wheel's centre, leaving where it stands across and along the vehicle to
// the model. It only reads the wheel: the drive is the same without it.
class WheelVisual final : public Component {
  CURBSIDE_COMPONENT(WheelVisual)
 public:
  int wheel = 0;  // in Wheel's order: front left, front right, rear left, rear right

  void LateUpdate() override;
};

// Lights its own renderer while the vehicle controller above it brakes.
class BrakeLights final : public Component {
  CURBSIDE_COMPONENT(BrakeLights)
 public:
  void LateUpdate() override;
};

// What an on-screen DriveButton does while it is held. Brake is the
// throttle backwards: it brakes a car going ahead and reverses from a
// standstill, as the down arrow key does.
enum class DriveAction { Accelerate, Brake, SteerLeft, SteerRight, Handbrake };

// An on-screen pedal or steering arrow, on a widget that takes pointers.
// It adds its action to the vehicles' drive input while any pointer that
// went down on it is still down, so that several fingers can hold several
// buttons at once.
class DriveButton final : public Component, public PointerDownHandler, public PointerUpHandler {
  CURBSIDE_COMPONENT(DriveButton)
 public:
  DriveAction action = DriveAction::Accelerate;

  bool held() const { return !pointers_.empty(); }
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnDisable() override;

 private:
  std::set<int> pointers_;
};

// The on-screen steering wheel: a pointer that goes down on it turns it
// round its centre as it drags, and the turn steers (full lock at
// `maxAngle`, clockwise to the right). Let go, it returns to the centre.
class SteeringWheel final : public Component, public PointerDownHandler, public PointerUpHandler {
  CURBSIDE_COMPONENT(SteeringWheel)
 public:
  float maxAngle = 135.0f;     // degrees of turn for full lock
  float returnSpeed = 540.0f;  // degrees per second back to the centre once let go

  float angle() const { return angle_; }  // degrees, clockwise positive
  float steer() const;                    // -1 .. 1
  bool held() const { return pointer_.has_value(); }

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void Update() override;
  void OnDisable() override;

  // The signed turn, in degrees, from `from` to `to` round `centre`, in
  // screen pixels (y down): clockwise on the screen is positive.
  static float TurnBetween(const glm::vec2& centre, const glm::vec2& from, const glm::vec2& to);

 private:
  glm::vec2 Centre() const;

  std::optional<int> pointer_;
  glm::vec2 last_{0.0f};
  float angle_ = 0.0f;
};

// Shows the steering controls of the player's input mode: the arrow
// buttons for touch buttons, the wheel for the steering wheel, neither for
// tilt, where tilting the device steers. A device without a tilt sensor
// says so once in the log and steers with the buttons instead.
class SteeringControls final : public Component {
  CURBSIDE_COMPONENT(SteeringControls)
 public:
  std::vector<Ref<GameObject>> buttons;
  Ref<GameObject> wheel;

  // The mode the controls follow: the chosen one, or touch buttons when tilt
  // has no sensor to read.
  VehicleInputMode activeMode();
  void Update() override;

 private:
  bool toldNoSensor_ = false;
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

template <>
struct FieldCodec<DriveAction> {
  static void Read(DriveAction& out, const nlohmann::json& value, FieldReadContext& context);
  static void Write(DriveAction value, nlohmann::json& out);
};

}  // namespace curbside
