// The vehicle package on a flat road: the car from the Vehicle0 template
// settles on four wheels, drives ahead along -z, brakes, steers, keeps its
// wheels on the road over trigger volumes, obeys its top speed and a
// freeze, answers the keyboard, replays its recording, and the chase
// camera follows it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/scene_loader.h"
#include "platform/vehicle.h"
#include "tests/engine/physics/physics_fixture.h"

namespace curbside::testing {
namespace {

// Drops the car from a height of 1 onto flat ground, unrotated (glm's quaternion constructor takes
// w first), and waits 1.5 seconds so that each test starts from rest. The controller and body
// pointers belong to the car and are valid only as long as it exists.
class VehicleTest : public PhysicsTest {
 protected:
  VehicleTest() {
    Ground("Terr", 600.0f);
    car = Instantiate(*detail::LoadPrefab("Vehicle0"), {0.0f, 1.0f, 0.0f}, glm::quat(1, 0, 0, 0));
    controller = car->GetComponent<VehicleController>();
    body = car->GetComponent<Rigidbody>();
    world.StepSeconds(1.5f);
  }
  glm::vec3 position() const { return car->transform->position(); }
  // Runs frames for the given seconds; counts the physics steps in which a
  // wheel was off the ground.
  int DriveFor(float seconds) {
    int stepsWithAWheelUp = 0;
    // Sixty frames make a second. Adding a half rounds to the nearest frame, so 0.1 seconds gives
    // 6 even if the product falls just under it.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int frame = 0; frame < frames; ++frame) {
      const int before = steps();
      world.Step();
      // A frame can pass without a physics step, and then the wheel state is still the old one;
      // comparing the step counts keeps it from being counted again.
      if (steps() != before && controller->wheelsOnGround() != 4) ++stepsWithAWheelUp;
    }
    return stepsWithAWheelUp;
  }

  GameObject* car = nullptr;
  VehicleController* controller = nullptr;
  Rigidbody* body = nullptr;
};

TEST_F(VehicleTest, SettlesOnFourWheelsAtItsRideHeight) {
  EXPECT_EQ(controller->maxSpeedKmh, 120.0f) << "the template's value";
  EXPECT_EQ(controller->wheelsOnGround(), 4);
  for (Wheel wheel : {Wheel::FrontLeft, Wheel::FrontRight, Wheel::RearLeft, Wheel::RearRight}) {
    EXPECT_TRUE(controller->IsGrounded(wheel));
  }
  EXPECT_NEAR(position().y, 0.57f, 0.05f);
  EXPECT_LT(glm::length(body->velocity()), 0.1f);
  DriveFor(2.0f);
  EXPECT_NEAR(position().z, 0.0f, 0.05f) << "a parked car stays put";
}

TEST_F(VehicleTest, ThrottleDrivesAheadAndTheBrakeStopsIt) {
  controller->input.throttle = 1.0f;
  EXPECT_EQ(DriveFor(3.0f), 0);
  EXPECT_LT(position().z, -10.0f);
  EXPECT_NEAR(position().x, 0.0f, 0.3f);
  EXPECT_GT(controller->forwardSpeed(), 6.0f);

  // Clears the whole input first, because setting the brake does not release the throttle and the
  // two would work against each other.
  controller->input = DriveInput{};
  controller->input.brake = 1.0f;
  DriveFor(3.0f);
  EXPECT_LT(std::abs(controller->forwardSpeed()), 0.1f);
  const float stoppedAt = position().z;
  // The brake stays on for another second and the car must not creep. Unlike a negative throttle,
  // the brake never turns into reverse.
  DriveFor(1.0f);
  EXPECT_NEAR(position().z, stoppedAt, 0.05f);
}

TEST_F(VehicleTest, ThrottleAgainstTheMotionBrakesThenReverses) {
  controller->input.throttle = 1.0f;
  DriveFor(2.0f);
  const float ahead = controller->forwardSpeed();
  // A negative throttle depends on the motion: it brakes while the car rolls ahead and drives
  // backwards once it has stopped. The half second that follows is short enough to catch the first
  // stage.
  controller->input.throttle = -1.0f;
  DriveFor(0.5f);
  EXPECT_LT(controller->forwardSpeed(), ahead - 2.0f);
  EXPECT_GT(controller->forwardSpeed(), 0.0f) << "still braking";
  DriveFor(5.0f);
  EXPECT_LT(controller->forwardSpeed(), -1.0f) << "now reversing";
  // The factor 3.6 turns metres per second into km/h; the extra 1 leaves room for a slight
  // overshoot.
  EXPECT_GE(controller->forwardSpeed() * 3.6f, -controller->maxReverseSpeedKmh - 1.0f);
}

struct SteerCase {
  const char* name;
  float steer;
  float side;  // sign of x the car ends up on
};

class SteeringTest : public VehicleTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(SteeringTest, TurnsTowardTheSteeredSide) {
  controller->input.throttle = 0.6f;
  controller->input.steer = GetParam().steer;
  EXPECT_EQ(DriveFor(3.0f), 0);
  // Multiplying by the side lets one check serve both directions: a car that ends at x = -5 after
  // steering left gives -5 * -1 = 5.
  EXPECT_GT(position().x * GetParam().side, 2.0f);
  EXPECT_GT(car->transform->forward().x * GetParam().side, 0.3f);
  EXPECT_NEAR(controller->steerAngle(), GetParam().steer * controller->maxSteerAngle, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Vehicle, SteeringTest,
                         ::testing::Values(SteerCase{"Right", 1.0f, 1.0f},
                                           SteerCase{"Left", -1.0f, -1.0f}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(VehicleTest, WheelsStayOnTheRoadOverATriggerVolume) {
  GameObject* marker = Trigger("Marker", {0.0f, 0.5f, -15.0f}, {6.0f, 1.0f, 6.0f}, "StartPoint");
  ContactLog* markerLog = Log(marker);
  controller->input.throttle = 0.7f;
  // Zero steps with a wheel up shows that the wheels look through the trigger. If they took it for
  // road, they would climb onto it and leave the ground at its edges.
  EXPECT_EQ(DriveFor(4.0f), 0);
  EXPECT_LT(position().z, -20.0f) << "the car crossed the marker";
  // ElementsAre accepts exactly one entry, so a crossing logged twice would fail.
  EXPECT_THAT(markerLog->triggers, ::testing::ElementsAre("Vehicle0#Player"));
}

TEST_F(VehicleTest, TopSpeedHolds) {
  // Lowered from the template's 120 so that the car reaches the limit, about 11 metres per second,
  // well within the ten seconds.
  controller->maxSpeedKmh = 40.0f;
  controller->input.throttle = 1.0f;
  DriveFor(10.0f);
  EXPECT_NEAR(controller->forwardSpeed() * 3.6f, 40.0f, 2.0f);
}

TEST_F(VehicleTest, FreezeAllStopsItWhateverTheThrottle) {
  controller->input.throttle = 1.0f;
  DriveFor(2.0f);
  body->constraints = RigidbodyConstraints::FreezeAll;
  // Gives the freeze a few frames to take hold before the position is sampled. After that the
  // comparison is exact, so even a tiny drift fails.
  DriveFor(0.1f);
  const glm::vec3 frozenAt = position();
  DriveFor(1.0f);
  EXPECT_EQ(position(), frozenAt);
  EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
  EXPECT_EQ(controller->wheelsOnGround(), 4);

  // The throttle is still 1 from the start of the test, so lifting the freeze alone must set the
  // car moving again.
  body->constraints = RigidbodyConstraints::None;
  DriveFor(1.0f);
  EXPECT_LT(position().z, frozenAt.z - 1.0f);
}

TEST_F(VehicleTest, TheEngineNoteRisesWithTheSpeedAndSettlesAtIdle) {
  // The sound component works through the audio source on the same object, so the source is added
  // before it.
  auto* source = car->AddComponent<AudioSource>();
  source->clip = "engine_loop";
  source->loop = true;
  auto* note = car->AddComponent<VehicleEngineSound>();
  // With a low top speed the car gets there within the run, and the pitch can be checked at its
  // upper end.
  controller->maxSpeedKmh = 40.0f;
  DriveFor(0.1f);
  EXPECT_NEAR(source->pitch, note->idlePitch, 0.01f);
  EXPECT_NEAR(source->volume, note->idleVolume, 0.01f);

  controller->input.throttle = 1.0f;
  DriveFor(1.0f);
  const float pulling = source->pitch;
  EXPECT_GT(pulling, note->idlePitch + 0.05f);
  DriveFor(10.0f);
  EXPECT_NEAR(source->pitch, note->topPitch, 0.05f) << "at the top speed";
  EXPECT_NEAR(source->volume, note->topVolume, 0.05f);

  controller->input = DriveInput{};
  controller->input.brake = 1.0f;
  DriveFor(4.0f);
  EXPECT_NEAR(source->pitch, note->idlePitch, 0.01f);
}

class KeyboardTest : public VehicleTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(KeyboardTest, AcceleratorKeyDrivesAhead) {
  world.runtime().QueueKey(GetParam(), true);
  DriveFor(2.0f);
  EXPECT_LT(position().z, -3.0f);
  // The accelerator is let go in the same frame as the handbrake goes on, so the engine does not
  // pull against it. A queued key counts as held until its release is queued.
  world.runtime().QueueKey(GetParam(), false);
  world.runtime().QueueKey("space", true);
  const float speed = controller->forwardSpeed();
  DriveFor(1.0f);
  EXPECT_LT(controller->forwardSpeed(), speed - 1.0f) << "the handbrake slows it";
  EXPECT_EQ(controller->input.throttle, 0.0f) << "keys add to the input without writing it";
}

INSTANTIATE_TEST_SUITE_P(Vehicle, KeyboardTest, ::testing::Values("up", "w"));

TEST_F(VehicleTest, ReplayRetracesTheRecordingAndGivesThePhysicsBack) {
  controller->Record();
  controller->input.throttle = 1.0f;
  // Counts physics steps, not frames, because the recorder takes one sample in each step.
  RunSteps(50);
  ASSERT_EQ(controller->recording().size(), 50u);
  const glm::vec3 start = controller->recording().front().position;

  controller->Neutral();
  EXPECT_EQ(controller->input.throttle, 0.0f);
  controller->Replay();
  EXPECT_EQ(controller->recorderState(), RecorderState::Replaying);
  // The first step of the replay places the car at sample 0, so 25 more reach sample 25. Another
  // 30 make 56, past the 50 recorded, and the replay ends by itself.
  RunSteps(1);
  EXPECT_NEAR(glm::distance(position(), start), 0.0f, 1e-4f);
  // The body is kinematic during the replay so that forces cannot push it off the recorded path;
  // it must be dynamic again afterwards.
  EXPECT_TRUE(body->isKinematic);
  RunSteps(25);
  EXPECT_NEAR(glm::distance(position(), controller->recording()[25].position), 0.0f, 1e-4f);
  RunSteps(30);
  EXPECT_EQ(controller->recorderState(), RecorderState::Idle);
  EXPECT_FALSE(body->isKinematic);
  EXPECT_EQ(controller->recording().size(), 50u) << "a replay keeps the recording";
}

TEST_F(VehicleTest, ChaseCameraSettlesBehindAndAboveLookingAtTheCar) {
  GameObject* cameraObject = world.CreateRoot("Main Camera");
  auto* camera = cameraObject->AddComponent<VehicleCamera>();
  controller->input.throttle = 0.6f;
  // Steering turns the car away from its starting direction, so a camera that merely stayed behind
  // along the world's z axis would fail.
  controller->input.steer = 0.5f;
  DriveFor(2.0f);
  controller->input = DriveInput{};
  controller->input.brake = 1.0f;
  // Standing still for a while lets the trailing camera catch up before it is measured.
  DriveFor(4.0f);

  const glm::vec3 offset = cameraObject->transform->position() - position();
  glm::vec3 heading = car->transform->forward();
  // The distance is measured level, so any pitch of the car is taken out of its heading.
  heading.y = 0.0f;
  heading = glm::normalize(heading);
  EXPECT_NEAR(glm::dot(offset, heading), -camera->distance, 0.05f);
  EXPECT_NEAR(offset.y, camera->height, 0.05f);
  const glm::vec3 toCar = glm::normalize(position() + glm::vec3(0, camera->lookHeight, 0) -
                                         cameraObject->transform->position());
  // A dot product of 0.999 allows about 2.6 degrees between the view and the line to the car.
  EXPECT_GT(glm::dot(cameraObject->transform->forward(), toCar), 0.999f);
}

TEST_F(VehicleTest, DeactivatedVehicleLeavesTheWorldAndComesBack) {
  car->SetActive(false);
  DriveFor(0.5f);
  // The car has not moved off the road, but an inactive vehicle must report no wheels on the
  // ground instead of its last count.
  EXPECT_EQ(controller->wheelsOnGround(), 0);
  car->SetActive(true);
  controller->input.throttle = 1.0f;
  DriveFor(1.5f);
  EXPECT_EQ(controller->wheelsOnGround(), 4);
  EXPECT_LT(position().z, -1.0f);
  // The frames after this check that nothing still works on the destroyed vehicle. The fixture's
  // pointers must not be used from here on.
  Destroy(car);
  world.StepSeconds(0.2f);
}

}  // namespace
}  // namespace curbside::testing
