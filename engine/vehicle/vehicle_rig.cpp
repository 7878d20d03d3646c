/*
 * Drives a Bullet raycast vehicle on the owner's Rigidbody. Before each physics step the rig
 * matches the vehicle to the current body, then either places the next replayed pose or turns the
 * combined input into engine, brake and steering, and finally publishes the wheels' contacts to
 * the owner. After the step it stores the resulting pose if it is recording. A replay keeps the
 * body kinematic, so whatever interrupts one must go through EndReplay to give the old flag back.
 */
#include "engine/vehicle/vehicle_rig.h"

#include <algorithm>
#include <array>

#include "engine/physics/bullet_convert.h"
#include "engine/vehicle/player_controls.h"

namespace curbside::detail {

namespace {

constexpr int kWheels = 4;
// Below this speed a pedal against the motion drives instead of braking.
constexpr float kStandstill = 0.5f;  // metres per second
constexpr float kKmhPerMetrePerSecond = 3.6f;

bool IsFront(int wheel) {
  return wheel == static_cast<int>(Wheel::FrontLeft) ||
         wheel == static_cast<int>(Wheel::FrontRight);
}

// In chassis space, with the front towards -z: a trackWidth of 1.6 puts the left wheels at x =
// -0.8 and the right ones at 0.8.
btVector3 MountOf(const VehicleController& owner, int wheel) {
  const bool left =
      wheel == static_cast<int>(Wheel::FrontLeft) || wheel == static_cast<int>(Wheel::RearLeft);
  const float x = (left ? -0.5f : 0.5f) * std::max(0.0f, owner.trackWidth);
  const float z = IsFront(wheel) ? -owner.frontAxle : owner.rearAxle;
  return btVector3(x, owner.mountHeight, z);
}

}  // namespace

VehicleRig::~VehicleRig() {
  // The physics world may already be gone at shutdown, so it is asked for only while alive.
  if (attached_ && PhysicsWorld::Alive()) PhysicsWorld::Get().RemoveListener(this);
}

void VehicleRig::Attach() {
  if (attached_) return;
  attached_ = true;
  PhysicsWorld::Get().AddListener(this);
}

void VehicleRig::Detach() {
  if (!attached_) return;
  if (state_ == RecorderState::Replaying) EndReplay();
  state_ = RecorderState::Idle;
  attached_ = false;
  PhysicsWorld::Get().RemoveListener(this);
  vehicle_.reset();
  raycaster_.reset();
  chassis_ = nullptr;
  // With the vehicle gone, this sets all four grounded flags to false.
  RefreshContacts();
}

bool VehicleRig::EnsureVehicle() {
  Rigidbody* body = owner_.GetComponent<Rigidbody>();
  btRigidBody* chassis = body ? PhysicsWorld::Get().BodyOf(body) : nullptr;
  // The same body keeps its vehicle, and with it the wheels' state; a new or vanished body forces
  // a rebuild.
  if (chassis == chassis_) return vehicle_ != nullptr;
  // The vehicle goes first, since it points to the ray caster.
  vehicle_.reset();
  raycaster_.reset();
  chassis_ = chassis;
  if (!chassis_) return false;
  raycaster_ = std::make_unique<SolidGroundRaycaster>(PhysicsWorld::Get().world(), *chassis_);
  btRaycastVehicle::btVehicleTuning tuning;
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning, chassis_, raycaster_.get());
  // Axis indices for right, up and forward: x, y, z.
  vehicle_->setCoordinateSystem(0, 1, 2);
  for (int wheel = 0; wheel < kWheels; ++wheel) {
    vehicle_->addWheel(MountOf(owner_, wheel), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                       owner_.suspensionRestLength, owner_.wheelRadius, tuning, IsFront(wheel));
  }
  return true;
}

// Runs every step, so settings changed during play take effect without rebuilding the vehicle.
void VehicleRig::CopySettingsToWheels() {
  for (int wheel = 0; wheel < kWheels; ++wheel) {
    btWheelInfo& info = vehicle_->getWheelInfo(wheel);
    info.m_chassisConnectionPointCS = MountOf(owner_, wheel);
    info.m_wheelsRadius = std::max(0.05f, owner_.wheelRadius);
    info.m_suspensionRestLength1 = std::max(0.0f, owner_.suspensionRestLength);
    // Bullet wants centimetres here: 0.3 m becomes 30.
    info.m_maxSuspensionTravelCm = std::max(0.0f, owner_.maxSuspensionTravel) * 100.0f;
    info.m_suspensionStiffness = std::max(0.0f, owner_.suspensionStiffness);
    info.m_wheelsDampingCompression = std::max(0.0f, owner_.suspensionCompression);
    info.m_wheelsDampingRelaxation = std::max(0.0f, owner_.suspensionDamping);
    info.m_maxSuspensionForce = std::max(0.0f, owner_.maxSuspensionForce);
    info.m_frictionSlip = std::max(0.0f, owner_.frictionSlip);
    info.m_rollInfluence = owner_.rollInfluence;
  }
}

DriveInput VehicleRig::CombinedInput() const {
  DriveInput drive = owner_.input;
  const DriveInput player = PlayerControls();
  drive.throttle += player.throttle;
  drive.steer += player.steer;
  drive.brake += player.brake;
  drive.handbrake = drive.handbrake || player.handbrake;
  // Clamped only after summing, so a game throttle of -1 and a player's 1 cancel to 0, while 0.7
  // and 0.7 stop at 1.
  drive.throttle = std::clamp(drive.throttle, -1.0f, 1.0f);
  drive.steer = std::clamp(drive.steer, -1.0f, 1.0f);
  drive.brake = std::clamp(drive.brake, 0.0f, 1.0f);
  return drive;
}

void VehicleRig::Drive(const DriveInput& drive, float seconds) {
  const float speed = forwardSpeed();
  float engine = 0.0f;
  float brake = drive.brake * owner_.brakeForce;
  if (drive.throttle > 0.0f) {
    if (speed < -kStandstill) {
      // Throttle against the motion brakes: rolling back at 2 m/s with throttle 0.5 and a
      // brakeForce of 4000 gives 2000 of brake and no engine. Past the speed limit neither
      // applies, and the coasting drag below takes over.
      brake = std::max(brake, drive.throttle * owner_.brakeForce);
    } else if (speed * kKmhPerMetrePerSecond < owner_.maxSpeedKmh) {
      engine = drive.throttle * owner_.engineForce;
    }
  } else if (drive.throttle < 0.0f) {
    if (speed > kStandstill) {
      brake = std::max(brake, -drive.throttle * owner_.brakeForce);
    } else if (-speed * kKmhPerMetrePerSecond < owner_.maxReverseSpeedKmh) {
      engine = drive.throttle * owner_.engineForce;
    }
  }
  // Decided before the coasting drag is added, so merely lifting off does not light the brake
  // lights.
  braking_ = brake > 0.0f || drive.handbrake;
  if (engine == 0.0f && brake == 0.0f) brake = owner_.coastForce;

  const float target = glm::radians(drive.steer * owner_.maxSteerAngle);
  // The most the wheels may turn in this step: 90 degrees per second over 0.02 s is 1.8 degrees.
  const float turn = glm::radians(std::max(0.0f, owner_.steerSpeed)) * seconds;
  steering_ += std::clamp(target - steering_, -turn, turn);

  for (int wheel = 0; wheel < kWheels; ++wheel) {
    // Bullet's wheels roll along +z and steer counter-clockwise; ours
    // drive along -z and steer clockwise (to the right) when positive.
    vehicle_->applyEngineForce(-engine / kWheels, wheel);
    float wheelBrake = std::max(0.0f, brake) / kWheels;
    if (!IsFront(wheel) && drive.handbrake) {
      // The handbrake is shared by the two rear wheels, and the stronger of it and the pedal wins;
      // they do not add up.
      wheelBrake = std::max(wheelBrake, owner_.handbrakeForce / 2.0f);
    }
    // Bullet takes the brake as an impulse per step, hence the multiplication by time: 3000 N over
    // 0.02 s is 60. Any engine force releases the brakes, the handbrake included.
    vehicle_->setBrake(engine == 0.0f ? wheelBrake * seconds : 0.0f, wheel);
    vehicle_->setSteeringValue(IsFront(wheel) ? -steering_ : 0.0f, wheel);
  }
  // BeforeSimulate does not update a sleeping chassis, so without this a parked vehicle would
  // ignore the pedals.
  if (engine != 0.0f || drive.steer != 0.0f) chassis_->activate(true);
}

void VehicleRig::BeforeSimulate(float seconds) {
  if (!EnsureVehicle()) return;
  // Comes before the state is tested again below: when the replay runs out here, the state turns
  // Idle and the same step is already driven by input.
  if (state_ == RecorderState::Replaying) ReplayStep();
  CopySettingsToWheels();
  braking_ = false;
  if (state_ != RecorderState::Replaying) Drive(CombinedInput(), seconds);
  const bool moving = chassis_->isActive() && !chassis_->isStaticOrKinematicObject();
  if (moving) {
    vehicle_->updateVehicle(seconds);
  } else {
    // A parked, kinematic or replaying chassis takes no impulses; its
    // wheels still feel for the ground.
    for (int wheel = 0; wheel < kWheels; ++wheel) {
      vehicle_->updateWheelTransform(wheel, false);
      vehicle_->rayCast(vehicle_->getWheelInfo(wheel));
    }
  }
  RefreshContacts();
}

void VehicleRig::AfterSimulate(float) {
  if (state_ != RecorderState::Recording) return;
  recording_.push_back({owner_.transform->position(), owner_.transform->rotation()});
  // The oldest pose drops out, so a long recording keeps its latest kMaxRecordedSteps steps.
  if (recording_.size() > kMaxRecordedSteps) recording_.pop_front();
}

void VehicleRig::RefreshContacts() {
  const auto contact = [this](Wheel wheel) {
    return vehicle_ && vehicle_->getWheelInfo(static_cast<int>(wheel)).m_raycastInfo.m_isInContact;
  };
  owner_.frontLeftGrounded = contact(Wheel::FrontLeft);
  owner_.frontRightGrounded = contact(Wheel::FrontRight);
  owner_.rearLeftGrounded = contact(Wheel::RearLeft);
  owner_.rearRightGrounded = contact(Wheel::RearRight);
}

float VehicleRig::forwardSpeed() const {
  const Rigidbody* body = owner_.GetComponent<Rigidbody>();
  return body ? glm::dot(body->velocity(), owner_.transform->forward()) : 0.0f;
}

float VehicleRig::steerAngle() const {
  return glm::degrees(steering_);
}

// centreHeight is in chassis space: a mount at 0.5 with the suspension at 0.3 puts the wheel's
// centre at 0.2.
std::optional<WheelState> VehicleRig::wheelState(int wheel) const {
  if (!vehicle_ || wheel < 0 || wheel >= kWheels) return std::nullopt;
  const btWheelInfo& info = vehicle_->getWheelInfo(wheel);
  // Bullet steers counter-clockwise and rolls about -x (see Drive).
  return WheelState{.steer = -glm::degrees(static_cast<float>(info.m_steering)),
                    .spin = glm::degrees(static_cast<float>(info.m_rotation)),
                    .centreHeight = static_cast<float>(info.m_chassisConnectionPointCS.y() -
                                                       info.m_raycastInfo.m_suspensionLength)};
}

void VehicleRig::Record() {
  if (state_ == RecorderState::Replaying) EndReplay();
  recording_.clear();
  state_ = RecorderState::Recording;
}

void VehicleRig::Replay() {
  // A second call must not go on: it would save the replay's own kinematic flag as the earlier
  // one, and the body would stay kinematic afterwards.
  if (state_ == RecorderState::Replaying) return;
  Rigidbody* body = owner_.GetComponent<Rigidbody>();
  if (!body || recording_.empty()) {
    state_ = RecorderState::Idle;
    return;
  }
  state_ = RecorderState::Replaying;
  replayed_ = 0;
  kinematicBeforeReplay_ = body->isKinematic;
  body->isKinematic = true;
}

void VehicleRig::ReplayStep() {
  // The replay ends on the step after the last pose: three poses fill three steps, and the fourth
  // restores the body.
  if (replayed_ >= recording_.size()) {
    EndReplay();
    return;
  }
  const VehiclePose& pose = recording_[replayed_++];
  owner_.transform->SetPositionAndRotation(pose.position, pose.rotation);
}

void VehicleRig::EndReplay() {
  if (Rigidbody* body = owner_.GetComponent<Rigidbody>())
    body->isKinematic = kinematicBeforeReplay_;
  state_ = RecorderState::Idle;
}

void VehicleRig::Neutral() {
  if (state_ == RecorderState::Replaying) EndReplay();
  state_ = RecorderState::Idle;
  owner_.input = DriveInput{};
}

}  // namespace curbside::detail
