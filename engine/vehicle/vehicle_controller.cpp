// The vehicle controller component: settings and flags for scene files and
// the game; the work is done by its rig in the physics step.
#include "engine/vehicle/vehicle_rig.h"

namespace curbside {

// The four grounded flags are results, not settings: the rig overwrites them in the physics step
// and clears them when it detaches.
CURBSIDE_REGISTER_COMPONENT(VehicleController, Field("frontAxle", &VehicleController::frontAxle),
                            Field("rearAxle", &VehicleController::rearAxle),
                            Field("trackWidth", &VehicleController::trackWidth),
                            Field("mountHeight", &VehicleController::mountHeight),
                            Field("wheelRadius", &VehicleController::wheelRadius),
                            Field("suspensionRestLength", &VehicleController::suspensionRestLength),
                            Field("maxSuspensionTravel", &VehicleController::maxSuspensionTravel),
                            Field("suspensionStiffness", &VehicleController::suspensionStiffness),
                            Field("suspensionCompression",
                                  &VehicleController::suspensionCompression),
                            Field("suspensionDamping", &VehicleController::suspensionDamping),
                            Field("maxSuspensionForce", &VehicleController::maxSuspensionForce),
                            Field("frictionSlip", &VehicleController::frictionSlip),
                            Field("rollInfluence", &VehicleController::rollInfluence),
                            Field("engineForce", &VehicleController::engineForce),
                            Field("brakeForce", &VehicleController::brakeForce),
                            Field("handbrakeForce", &VehicleController::handbrakeForce),
                            Field("coastForce", &VehicleController::coastForce),
                            Field("maxSteerAngle", &VehicleController::maxSteerAngle),
                            Field("steerSpeed", &VehicleController::steerSpeed),
                            Field("maxSpeedKmh", &VehicleController::maxSpeedKmh),
                            Field("maxReverseSpeedKmh", &VehicleController::maxReverseSpeedKmh),
                            Field("frontLeftGrounded", &VehicleController::frontLeftGrounded),
                            Field("frontRightGrounded", &VehicleController::frontRightGrounded),
                            Field("rearLeftGrounded", &VehicleController::rearLeftGrounded),
                            Field("rearRightGrounded", &VehicleController::rearRightGrounded),
                            Operation("Record", &VehicleController::Record),
                            Operation("Replay", &VehicleController::Replay),
                            Operation("Neutral", &VehicleController::Neutral))

VehicleController::VehicleController() : rig_(std::make_unique<detail::VehicleRig>(*this)) {}

// Defined here because deleting the rig needs its full type, which vehicle_rig.h supplies. The rig
// takes itself off the physics world's listeners if it is still attached.
VehicleController::~VehicleController() = default;

// Only registers the rig for physics steps. The Bullet vehicle is built in the first step that
// finds a body for the Rigidbody.
void VehicleController::OnEnable() {
  rig_->Attach();
}

// Ends a replay, drops the Bullet vehicle and clears the grounded flags. The recording survives
// and can be replayed after the component is enabled again.
void VehicleController::OnDisable() {
  rig_->Detach();
}

// Answers from the flags of the last contact refresh and casts no ray. A value outside the enum
// counts as not grounded.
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
  return false;
}

// Each flag counts as 0 or 1, so the result runs from 0 to 4.
int VehicleController::wheelsOnGround() const {
  return int{frontLeftGrounded} + int{frontRightGrounded} + int{rearLeftGrounded} +
         int{rearRightGrounded};
}

// In metres per second along the object's forward direction: negative in reverse, 0 without a
// Rigidbody.
float VehicleController::forwardSpeed() const {
  return rig_->forwardSpeed();
}

// In degrees, positive to the right. This is the angle reached so far, which trails the input at
// steerSpeed.
float VehicleController::steerAngle() const {
  return rig_->steerAngle();
}

// Throws away the earlier recording; a running replay is ended first.
void VehicleController::Record() {
  rig_->Record();
}

// With nothing recorded or no Rigidbody the recorder goes idle. A call during a replay is ignored
// and does not restart it.
void VehicleController::Replay() {
  rig_->Replay();
}

// Stops recording or replay and also resets `input`, so a throttle set by the game does not carry
// on. The recorded poses stay.
void VehicleController::Neutral() {
  rig_->Neutral();
}

RecorderState VehicleController::recorderState() const {
  return rig_->state();
}

// Refers to the rig's own deque, which changes with each recorded step and is emptied by Record;
// copy it to keep it.
const std::deque<VehiclePose>& VehicleController::recording() const {
  return rig_->recording();
}

}  // namespace curbside
