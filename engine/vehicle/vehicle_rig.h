// The Bullet side of a vehicle controller: the raycast vehicle on the
// chassis body, the drive applied before each physics step, the wheel
// contacts read back, and the dashboard's recording.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <deque>
#include <memory>
#include <optional>

#include "engine/physics/physics_world.h"
#include "engine/vehicle/solid_ground_raycaster.h"
#include "platform/vehicle.h"

namespace curbside::detail {

class VehicleRig final : public StepListener {
 public:
  explicit VehicleRig(VehicleController& owner) : owner_(owner) {}
  ~VehicleRig() override;
  VehicleRig(const VehicleRig&) = delete;
  VehicleRig& operator=(const VehicleRig&) = delete;

  void Attach();  // OnEnable
  void Detach();  // OnDisable

  void BeforeSimulate(float seconds) override;
  void AfterSimulate(float seconds) override;

  float forwardSpeed() const;
  float steerAngle() const;
  std::optional<WheelState> wheelState(int wheel) const;
  bool braking() const { return braking_; }

  void Record();
  void Replay();
  void Neutral();
  RecorderState state() const { return state_; }
  const std::deque<VehiclePose>& recording() const { return recording_; }

 private:
  // Five minutes of physics steps.
  static constexpr std::size_t kMaxRecordedSteps = 5 * 60 * 50;

  bool EnsureVehicle();
  void CopySettingsToWheels();
  DriveInput CombinedInput() const;
  void Drive(const DriveInput& drive, float seconds);
  void ReplayStep();
  void EndReplay();
  void RefreshContacts();

  VehicleController& owner_;
  bool attached_ = false;
  btRigidBody* chassis_ = nullptr;
  std::unique_ptr<SolidGroundRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  float steering_ = 0.0f;  // radians, positive to the right
  bool braking_ = false;
  RecorderState state_ = RecorderState::Idle;
  std::deque<VehiclePose> recording_;
  std::size_t replayed_ = 0;
  bool kinematicBeforeReplay_ = false;
};

}  // namespace curbside::detail
