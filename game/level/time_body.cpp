/*
 * Keeps a deque of vehicle poses that FixedUpdate either feeds, one pose per physics step, or
 * plays back from the front while `isRewinding` is set. The vehicle is kinematic during playback,
 * and StopRewind returns it to physics. StartRewind also launches a timed sequence that switches
 * the camera and the water's collider back on, while StartRewindGP only rewinds.
 */
#include "game/level/time_body.h"

#include <cmath>

#include "game/level/banner.h"
#include "game/level/game_manager.h"
#include "game/level/hood_script.h"
#include "game/level/rescue_offer.h"
#include "platform/vehicle.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(TimeBody, Field("isRewinding", &TimeBody::isRewinding),
                            Field("recordTime", &TimeBody::recordTime), Field("rb", &TimeBody::rb),
                            Operation("StartRewind", &TimeBody::StartRewind),
                            Operation("StartRewindGP", &TimeBody::StartRewindGP),
                            Operation("StopRewind", &TimeBody::StopRewind))

Ref<TimeBody> TimeBody::instance;

namespace {
constexpr float kCameraBackSeconds = 5.0f;
constexpr float kWaterBackSeconds = 7.0f;
}  // namespace

int RecordedSteps(float recordTime, float step) {
  const double steps = static_cast<double>(recordTime) / static_cast<double>(step);
  // Written as a negated test so that NaN, which fails every comparison, also yields 0. A
  // recordTime of 5 s at a step of 0.02 s gives 250.
  if (!(steps > 0.0)) return 0;
  if (steps >= kMaxRecordedSteps) return kMaxRecordedSteps;
  // The default rounding mode rounds halves to the even neighbour.
  return static_cast<int>(std::nearbyint(steps));
}

VehicleCamera* PackageCamera(const Camera* mainCamera) {
  return mainCamera ? mainCamera->GetComponentInParent<VehicleCamera>() : nullptr;
}

void TimeBody::Awake() {
  instance = this;
}

void TimeBody::Start() {
  pointsInTime.clear();
  GameManager* manager = GameManager::instance.get();
  if (GameObject* vehicle = manager ? manager->Vehicle.get() : nullptr) {
    // Without a body nothing is recorded, and a rewind ends on its first physics step.
    rb = vehicle->GetComponent<Rigidbody>();
  }
}

void TimeBody::Update() {
  if (Input::GetKeyDown(kRewindKey)) StartRewind();
  if (Input::GetKeyUp(kRewindKey)) StopRewind();
}

void TimeBody::FixedUpdate() {
  if (isRewinding) {
    RewindStep();
  } else {
    RecordStep();
  }
}

void TimeBody::RecordStep() {
  if (!rb) return;
  const int kept = RecordedSteps(recordTime, Time::fixedDeltaTime());
  // The oldest pose goes before the new one is added, so with 250 kept the deque settles at 251.
  if (static_cast<int>(pointsInTime.size()) > kept) pointsInTime.pop_back();
  pointsInTime.emplace_front(rb->transform->position(), rb->transform->rotation());
}

void TimeBody::RewindStep() {
  if (pointsInTime.empty() || !rb) {
    EndOfRecording();
    return;
  }
  const PointInTime& newest = pointsInTime.front();
  // `newest` refers into the deque, so the pose must be applied before it is popped.
  rb->transform->SetPositionAndRotation(newest.position, newest.rotation);
  pointsInTime.pop_front();
}

// Reached on the step after the last pose was applied, since RewindStep looks for an empty deque
// first.
void TimeBody::EndOfRecording() {
  if (HoodScript* hood = HoodScript::instance.get()) {
    ShowControls(hood->controls.get(), true);
    if (Image* gauge = RescueGauge(hood->savemeImage.get())) gauge->fillAmount = 0.0f;
  }
  StopRewind();
}

// A second start while the vehicle is already going back changes nothing,
// and the water sequence runs once at a time, so that the camera and the
// water's collider come back on one schedule.
void TimeBody::StartRewind() {
  if (isRewinding) return;
  StartRewindGP();
  if (!waterSequence_) waterSequence_ = StartCoroutine(WaterColliderSequence());
}

void TimeBody::StartRewindGP() {
  if (isRewinding) return;
  isRewinding = true;
  // Keeps forces and gravity from moving the body between the recorded poses.
  if (rb) rb->isKinematic = true;
}

void TimeBody::StopRewind() {
  isRewinding = false;
  if (rb) rb->isKinematic = false;
}

Coroutine TimeBody::WaterColliderSequence() {
  co_await WaitForSeconds(kCameraBackSeconds);
  HoodScript* hood = HoodScript::instance.get();
  if (VehicleCamera* camera = PackageCamera(hood ? hood->mainCamera.get() : nullptr)) {
    camera->SetEnabled(true);
  }
  co_await WaitForSeconds(kWaterBackSeconds);
  // Looked up again because the run controller may have gone during the wait.
  hood = HoodScript::instance.get();
  if (GameObject* water = hood ? hood->water.get() : nullptr) {
    if (Collider* collider = water->GetComponent<Collider>()) collider->SetEnabled(true);
  }
  // Lets the next StartRewind launch a new sequence; until then, 12 s after the start, later
  // rewinds share this one.
  waterSequence_.reset();
}

}  // namespace curbside
