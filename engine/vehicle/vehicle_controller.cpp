// The vehicle controller component: settings and flags for scene files and
// the game; the work is done by its rig in the physics step.
#include "engine/vehicle/vehicle_rig.h"

namespace curbside {

namespace {
// Values a road vehicle can have; far outside them the raycast vehicle's
// forces throw the body about or turn its place to NaN.
constexpr Limits kWheelRadius{0.05f, 5.0f};      // metres
// Shared by the rest length and the travel.
constexpr Limits kSuspensionLength{0.0f, 5.0f};  // metres
constexpr Limits kSuspensionRate{0.0f, 1e4f};    // stiffness, compression, damping
constexpr Limits kForce{0.0f, 1e7f};             // newtons
constexpr Limits kFrictionSlip{0.0f, 100.0f};
constexpr Limits kSteerAngle{0.0f, 90.0f};  // degrees
constexpr Limits kSteerSpeed{0.0f, 1e4f};   // degrees per second
constexpr Limits kSpeed{0.0f, 1000.0f};     // km/h
}  // namespace

// The four grounded flags are listed beside the settings, but they are results: the rig overwrites
// them in the physics step, so a value set from outside does not last. Fields without Limits have
// no range here; of these, the rig itself keeps trackWidth from going below zero.
CURBSIDE_REGISTER_COMPONENT(
    VehicleController, Field("frontAxle", &VehicleController::frontAxle),
    Field("rearAxle", &VehicleController::rearAxle),
    Field("trackWidth", &VehicleController::trackWidth),
    Field("mountHeight", &VehicleController::mountHeight),
    Field("wheelRadius", &VehicleController::wheelRadius, kWheelRadius),
    Field("suspensionRestLength", &VehicleController::suspensionRestLength, kSuspensionLength),
    Field("maxSuspensionTravel", &VehicleController::maxSuspensionTravel, kSuspensionLength),
    Field("suspensionStiffness", &VehicleController::suspensionStiffness, kSuspensionRate),
    Field("suspensionCompression", &VehicleController::suspensionCompression, kSuspensionRate),
    Field("suspensionDamping", &VehicleController::suspensionDamping, kSuspensionRate),
    Field("maxSuspensionForce", &VehicleController::maxSuspensionForce, kForce),
    Field("frictionSlip", &VehicleController::frictionSlip, kFrictionSlip),
    Field("rollInfluence", &VehicleController::rollInfluence),
    Field("engineForce", &VehicleController::engineForce, kForce),
    Field("brakeForce", &VehicleController::brakeForce, kForce),
    Field("handbrakeForce", &VehicleController::handbrakeForce, kForce),
    Field("coastForce", &VehicleController::coastForce, kForce),
    Field("maxSteerAngle", &VehicleController::maxSteerAngle, kSteerAngle),
    Field("steerSpeed", &VehicleController::steerSpeed, kSteerSpeed),
    Field("maxSpeedKmh", &VehicleController::maxSpeedKmh, kSpeed),
    Field("maxReverseSpeedKmh", &VehicleController::maxReverseSpeedKmh, kSpeed),
    Field("frontLeftGrounded", &VehicleController::frontLeftGrounded),
    Field("frontRightGrounded", &VehicleController::frontRightGrounded),
    Field("rearLeftGrounded", &VehicleController::rearLeftGrounded),
    Field("rearRightGrounded", &VehicleController::rearRightGrounded),
    Operation("Record", &VehicleController::Record),
    Operation("Replay", &VehicleController::Replay),
    Operation("Neutral", &VehicleController::Neutral))

VehicleController::VehicleController() : rig_(std::make_unique<detail::VehicleRig>(*this)) {}

// Defined here because unique_ptr needs the complete VehicleRig to delete it. The rig's own
// destructor then leaves the physics world if it is still attached.
VehicleController::~VehicleController() = default;

// From here on the physics world calls the rig around each step. The Bullet vehicle is built
// later, in the first step that finds a body.
void VehicleController::OnEnable() {
  rig_->Attach();
}

// Ends a running replay or recording and clears the grounded flags. The recorded poses are kept.
void VehicleController::OnDisable() {
  rig_->Detach();
}

// Answers from the flags the rig last wrote, so it is as fresh as the latest physics step.
bool VehicleController::IsGrounded(Wheel wheel) const {
  switch (wheel) {
    case Wheel::FrontLeft:
      return frontLeftGrounded;
    case Wheel::FrontRight:
      return frontRightGrounded;
    case Wheel::RearLeft:
      return rearLeftGrounded;
    case Wheel::RearRight:
      return rearRightGrounded;
  }
  // Reached only by a value outside the enum, such as one made by a cast.
  return false;
}

int VehicleController::wheelsOnGround() const {
  return int{frontLeftGrounded} + int{frontRightGrounded} + int{rearLeftGrounded} +
         int{rearRightGrounded};
}

// Metres per second, negative in reverse, and 0 without a Rigidbody. The speed limits above are in
// km/h, so compare only after multiplying by 3.6.
float VehicleController::forwardSpeed() const {
  return rig_->forwardSpeed();
}

// The angle the front wheels have reached, in degrees and positive to the right; it trails the
// input by steerSpeed.
float VehicleController::steerAngle() const {
  return rig_->steerAngle();
}

// Empty while no Bullet vehicle exists. The cast relies on the Wheel values being the indices 0 to
// 3 in which the rig adds its wheels.
std::optional<WheelState> VehicleController::wheelState(Wheel wheel) const {
  return rig_->wheelState(static_cast<int>(wheel));
}

// Holds the result of the last driven step. The handbrake counts, the coasting drag does not, and
// a replay reads as not braking.
bool VehicleController::braking() const {
  return rig_->braking();
}

// Discards the previous recording.
void VehicleController::Record() {
  rig_->Record();
}

// Also stops a recording in progress and plays what it has so far.
void VehicleController::Replay() {
  rig_->Replay();
}

// Clears the input set by the game; the player's own controls are still read in the next step.
void VehicleController::Neutral() {
  rig_->Neutral();
}

RecorderState VehicleController::recorderState() const {
  return rig_->state();
}

// This is the rig's live queue, oldest pose first: it grows while recording and is emptied by
// Record, so copy it to keep it.
const std::deque<VehiclePose>& VehicleController::recording() const {
  return rig_->recording();
}

}  // namespace curbside
