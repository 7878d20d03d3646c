// The rewind: records where the player's vehicle has been over the last
// few seconds, one sample per physics step, and plays the recording
// backwards on demand, newest first, one sample per step, so the vehicle
// retraces its path at the speed it was driven. Used up, the recording
// hands the vehicle its physics and the driver the controls back.
#pragma once

#include <deque>
#include <optional>

#include "game/level/point_in_time.h"
#include "platform/engine.h"

namespace curbside {

class VehicleCamera;

class TimeBody : public Component {
  CURBSIDE_COMPONENT(TimeBody)

 public:
  static Ref<TimeBody> instance;

  bool isRewinding = false;
  float recordTime = 5.0f;               // seconds
  std::deque<PointInTime> pointsInTime;  // newest first
  Ref<Rigidbody> rb;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // With the water-collider sequence: the package camera comes back after
  // 5 s and the water's collider 7 s later.
  void StartRewind();
  void StartRewindGP();
  void StopRewind();

  bool waterSequenceRunning() const { return waterSequence_.has_value(); }

  // The key that rewinds while it is held.
  static constexpr const char* kRewindKey = "z";

 private:
  void RecordStep();
  void RewindStep();
  void EndOfRecording();
  Coroutine WaterColliderSequence();
  std::optional<CoroutineId> waterSequence_;
};

// Samples kept besides the newest: recordTime over the physics step,
// rounded to the nearest whole number with halves to the even neighbour.
// A negative, non-finite or absurdly long recordTime keeps what it can:
// none below zero, at most kMaxRecordedSteps.
int RecordedSteps(float recordTime, float step);
inline constexpr int kMaxRecordedSteps = 1000000;

// The vehicle package's chase camera on the main camera or above it, if any.
VehicleCamera* PackageCamera(const Camera* mainCamera);

}  // namespace curbside
