// The player's controls beside the keyboard: on-screen pedals and arrows
// held by several fingers, the steering wheel dragged round, tilt and its
// fall-back, game controllers, and the level's own controls driving a taxi.
#include "engine/vehicle/player_controls.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/scene_loads.h"
#include "engine/ui/layout.h"
#include "support/test_world.h"

namespace curbside::testing {
namespace {

using detail::PointerEvent;
using Phase = detail::PointerEvent::Phase;

// Four 100-pixel buttons along the bottom of a 1280×720 screen, a wheel of
// 200 pixels centred at (640, 300) and the steering switch over them.
constexpr const char* kControls = R"({"objects": [{
  "name": "Canvas",
  "components": [{"type": "Canvas"}],
  "children": [{
    "name": "Controls",
    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    "components": [{"type": "SteeringControls",
                    "buttons": [{"ref": "Canvas/Controls/Left"}, {"ref": "Canvas/Controls/Right"}],
                    "wheel": {"ref": "Canvas/Controls/Wheel"}}],
    "children": [
      {"name": "Left", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0],
        "anchoredPosition": [100, 100, 0], "sizeDelta": [100, 100]},
       "components": [{"type": "Image"}, {"type": "DriveButton", "action": "SteerLeft"}]},
      {"name": "Right", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0],
        "anchoredPosition": [300, 100, 0], "sizeDelta": [100, 100]},
       "components": [{"type": "Image"}, {"type": "DriveButton", "action": "SteerRight"}]},
      {"name": "Brake", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0],
        "anchoredPosition": [900, 100, 0], "sizeDelta": [100, 100]},
       "components": [{"type": "Image"}, {"type": "DriveButton", "action": "Brake"}]},
      {"name": "Gas", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0],
        "anchoredPosition": [1100, 100, 0], "sizeDelta": [100, 100]},
       "components": [{"type": "Image"}, {"type": "DriveButton", "action": "Accelerate"}]},
      {"name": "Wheel", "active": false, "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0],
        "anchoredPosition": [640, 420, 0], "sizeDelta": [200, 200]},
       "components": [{"type": "Image"}, {"type": "SteeringWheel", "maxAngle": 90}]}
    ]}]}]})";

// Screen points, y down: the buttons' centres are 100 pixels above the bottom.
const glm::vec2 kLeft{100, 620};
const glm::vec2 kRight{300, 620};
const glm::vec2 kBrake{900, 620};
const glm::vec2 kGas{1100, 620};
// The scene places the wheel 420 pixels up from the bottom edge of the 720-pixel screen, so in
// pointer coordinates, which run downwards, its y is 720 - 420 = 300.
const glm::vec2 kWheelCentre{640, 300};

// Loads the canvas above into a fresh world for each test. Pointer events are queued, then a step
// delivers them, so a test queues what one frame should see and calls Drive to run that frame and
// read the result.
class ControlsTest : public ::testing::Test {
 protected:
  ControlsTest() {
    VehicleInput::mode = VehicleInputMode::TouchButtons;
    world.LoadSceneText("Controls", kControls);
    world.Step();
  }
  // The mode is static and outlives the fixture, so it is put back here, even after a failed
  // assertion, or the next test would start in the wrong steering mode.
  ~ControlsTest() override { VehicleInput::mode = VehicleInputMode::TouchButtons; }
  void Pointer(Phase phase, glm::vec2 at, int finger) {
    world.runtime().QueuePointer({phase, at, finger});
  }
  // Steps once before reading. Several Pointer calls made before it land in the same frame, in the
  // order they were queued.
  DriveInput Drive() {
    world.Step();
    return detail::OnScreenDrive();
  }
  GameObject* Find(const std::string& path) { return GameObject::Find(path); }

  TestWorld world;
};

TEST_F(ControlsTest, ButtonsDriveWhileHeldByAnyOfSeveralFingers) {
  Pointer(Phase::Down, kGas, 1);
  Pointer(Phase::Down, kLeft, 2);
  DriveInput drive = Drive();
  EXPECT_EQ(drive.throttle, 1.0f);
  EXPECT_EQ(drive.steer, -1.0f);

  // Finger 3 goes down before finger 1 lifts, so the pedal has a finger on it throughout. Two
  // presses and one release must leave it held, which a plain on/off flag would get wrong.
  Pointer(Phase::Down, kGas, 3);  // a second finger on the gas
  Pointer(Phase::Up, kGas, 1);
  drive = Drive();
  EXPECT_EQ(drive.throttle, 1.0f) << "still held by finger 3";
  EXPECT_EQ(drive.steer, -1.0f);

  // The release happens far from the button, so it has to be matched by finger number and not by
  // place. Otherwise Left would stay held and work against the press on Right that follows in the
  // same frame.
  Pointer(Phase::Up, {640, 100}, 2);  // slid off the arrow before lifting
  Pointer(Phase::Down, kRight, 2);
  drive = Drive();
  EXPECT_EQ(drive.steer, 1.0f);
  Pointer(Phase::Up, kGas, 3);
  Pointer(Phase::Up, kRight, 2);
  Pointer(Phase::Down, kBrake, 1);
  drive = Drive();
  EXPECT_EQ(drive.throttle, -1.0f) << "the brake pedal is the throttle backwards";
  EXPECT_EQ(drive.steer, 0.0f);
  Pointer(Phase::Up, kBrake, 1);
  drive = Drive();
  EXPECT_EQ(drive.throttle, 0.0f);
}

TEST_F(ControlsTest, HiddenButtonsLetGo) {
  Pointer(Phase::Down, kLeft, 1);
  EXPECT_EQ(Drive().steer, -1.0f);
  // No Up is sent for finger 1. Hiding the button must end the hold by itself, or the car would go
  // on steering left with nothing on screen to release.
  VehicleInput::mode = VehicleInputMode::SteeringWheel;
  EXPECT_EQ(Drive().steer, 0.0f);
  EXPECT_FALSE(Find("Canvas/Controls/Left")->activeSelf());
  EXPECT_TRUE(Find("Canvas/Controls/Wheel")->activeSelf());
  // Finger 1 is still down, but showing the button again does not revive the old press; a new Down
  // is needed.
  VehicleInput::mode = VehicleInputMode::TouchButtons;
  EXPECT_EQ(Drive().steer, 0.0f) << "the finger's down went to a hidden button";
}

TEST(SteeringWheelTurn, IsTheSignedAngleSweptRoundTheCentre) {
  struct Case {
    glm::vec2 from, to;
    float degrees;
  };
  const glm::vec2 centre{100, 100};
  // Offsets from the centre explain the figures: (0, -100) to (100, 0) is a quarter turn, and (50,
  // -50) is 45 degrees round although it is nearer the centre. The last point, one pixel off on
  // each axis, would be 135 degrees by its bare angle, yet it must count as no turn, because
  // directions that close to the centre jump about.
  const Case cases[] = {
      {{100, 0}, {200, 100}, 90.0f},    // top to the right: clockwise on a y-down screen
      {{100, 0}, {0, 100}, -90.0f},     // top to the left
      {{200, 100}, {100, 200}, 90.0f},  // right to the bottom
      {{100, 0}, {150, 50}, 45.0f},     // the distance from the centre does not matter
      {{100, 0}, {100, 50}, 0.0f},      // straight in
      {{100, 0}, {101, 101}, 0.0f},     // on the centre itself
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(SteeringWheel::TurnBetween(centre, c.from, c.to), c.degrees, 0.01f)
        << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
  }
}

TEST_F(ControlsTest, DraggingTheWheelRoundSteersAndLettingGoCentresIt) {
  VehicleInput::mode = VehicleInputMode::SteeringWheel;
  // The wheel starts inactive in the scene, so a step has to apply the new mode and show it before
  // a finger can land on it.
  world.Step();
  auto* wheel = Find("Canvas/Controls/Wheel")->GetComponent<SteeringWheel>();
  const glm::vec2 top = kWheelCentre + glm::vec2(0, -80);
  const glm::vec2 right = kWheelCentre + glm::vec2(80, 0);
  const glm::vec2 bottom = kWheelCentre + glm::vec2(0, 80);
  Pointer(Phase::Down, top, 1);
  // 56.57 is 80 / √2, which keeps the finger 80 pixels from the centre, halfway between top and
  // right. With maxAngle at 90, a 45-degree turn gives a steer of 0.5.
  Pointer(Phase::Move, kWheelCentre + glm::vec2(56.57f, -56.57f), 1);
  EXPECT_NEAR(Drive().steer, 0.5f, 0.01f) << "45 of 90 degrees";
  // Going by way of the right side keeps each move at 90 degrees or less, so its direction is
  // plain. The turns add up to 45 + 45 + 90 = 180, which the wheel holds at 90.
  Pointer(Phase::Move, right, 1);
  Pointer(Phase::Move, bottom, 1);  // past full lock
  EXPECT_NEAR(Drive().steer, 1.0f, 0.001f);
  EXPECT_NEAR(wheel->angle(), 90.0f, 0.001f);
  // Bottom to right is -90, taking the angle from 90 to 0. Had the extra 90 degrees past the lock
  // been stored, the wheel would still be at full lock here.
  Pointer(Phase::Move, right, 1);  // back off the lock at once
  EXPECT_NEAR(Drive().steer, 0.0f, 0.01f);

  // Another quarter turn back takes the angle from 0 to -90, full lock the other way.
  Pointer(Phase::Move, top, 1);
  EXPECT_NEAR(Drive().steer, -1.0f, 0.01f);
  Pointer(Phase::Up, top, 1);
  // Time is allowed for the wheel to return after the release. The comparison below is exact, so
  // it must end at zero and not merely close to it.
  world.StepSeconds(0.5f);
  EXPECT_EQ(detail::OnScreenDrive().steer, 0.0f);
  EXPECT_FALSE(wheel->held());
}

TEST_F(ControlsTest, TiltWithoutASensorSaysSoOnceAndSteersWithTheButtons) {
  VehicleInput::mode = VehicleInputMode::Tilt;
  const std::size_t before = detail::LogMark();
  // Three frames in tilt mode must produce one line between them, so the message cannot be
  // repeated per frame.
  world.Step(3);
  const auto lines = detail::LoggedSince(before).lines;
  // Stops the test here if the count is wrong, since back() on an empty list is undefined.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines.back(),
            "Vehicle input: this device has no tilt sensor; steering with the buttons");
  EXPECT_TRUE(Find("Canvas/Controls/Left")->activeSelf());
  EXPECT_FALSE(Find("Canvas/Controls/Wheel")->activeSelf());
  Pointer(Phase::Down, kRight, 1);
  EXPECT_EQ(Drive().steer, 1.0f);
  // PlayerControls also takes in input from beyond the screen, so an equal value shows that tilt
  // added nothing to the button.
  EXPECT_EQ(detail::PlayerControls().steer, 1.0f) << "no tilt is read";
}

TEST(TiltSteer, FollowsTheRollOfTheDevice) {
  const float g = 9.81f;
  struct Case {
    float rollDegrees;  // clockwise
    float steer;
  };
  for (const Case c : {Case{0, 0}, Case{15, 0.5f}, Case{-15, -0.5f}, Case{60, 1}, Case{-90, -1}}) {
    const float roll = glm::radians(c.rollDegrees);
    // At rest the reading points away from the ground: up the screen, leaning
    // left as the device turns clockwise; tipping it back adds z.
    const glm::vec3 reading(-std::sin(roll) * g * 0.8f, std::cos(roll) * g * 0.8f, 0.6f * g);
    // The factors 0.8 and 0.6 keep the reading's length at g while the device is tipped back. At
    // 15 degrees x is about -2.03 and y about 7.58, whose angle is again 15 degrees, so z must not
    // affect the steer. That gives half lock, while 60 and -90 are held at full lock.
    EXPECT_NEAR(detail::TiltSteer(reading), c.steer, 0.01f) << c.rollDegrees;
  }
}

TEST(GamepadDrive, TriggersStickAndButtonMapToTheDriveInput) {
  struct Case {
    const char* name;
    float rightTrigger, leftTrigger, stickX;
    bool south;
    DriveInput expected;
  };
  // Throttle is the right trigger less the left: 1 - 0.25 = 0.75. The stick figures fit a dead
  // zone of 0.15 with the rest stretched to full range: (0.575 - 0.15) / 0.85 = 0.5, so steering
  // grows from zero at the edge of the zone instead of jumping.
  const Case cases[] = {
      {"at rest", 0, 0, 0, false, {0, 0, 0, false}},
      {"half throttle", 0.5f, 0, 0, false, {0.5f, 0, 0, false}},
      {"left trigger backs", 0, 1, 0, false, {-1, 0, 0, false}},
      {"both triggers", 1, 0.25f, 0, false, {0.75f, 0, 0, false}},
      {"stick in the dead zone", 0, 0, 0.1f, false, {0, 0, 0, false}},
      {"stick half right", 0, 0, 0.575f, false, {0, 0.5f, 0, false}},
      {"stick full left", 0, 0, -1, false, {0, -1, 0, false}},
      {"handbrake", 0, 0, 0, true, {0, 0, 0, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new state for each case keeps a button inserted by one from leaking into the next.
    detail::GamepadState pad;
    pad.axes[static_cast<std::size_t>(detail::GamepadAxis::RightTrigger)] = c.rightTrigger;
    pad.axes[static_cast<std::size_t>(detail::GamepadAxis::LeftTrigger)] = c.leftTrigger;
    pad.axes[static_cast<std::size_t>(detail::GamepadAxis::LeftX)] = c.stickX;
    if (c.south) pad.buttons.insert(static_cast<int>(detail::GamepadButton::South));
    const DriveInput drive = detail::GamepadDrive(pad);
    EXPECT_NEAR(drive.throttle, c.expected.throttle, 1e-4f);
    EXPECT_NEAR(drive.steer, c.expected.steer, 1e-4f);
    EXPECT_EQ(drive.handbrake, c.expected.handbrake);
  }
}

TEST(GamepadEvents, PadsAddUpAndAnUnpluggedPadLetsGo) {
  TestWorld world;
  detail::InputState& input = detail::InputState::Get();
  detail::InputEvents events;
  using Kind = detail::GamepadEvent::Kind;
  const int trigger = static_cast<int>(detail::GamepadAxis::RightTrigger);
  // Each event gives its kind, the pad, the axis or button, and the value. Throttle and handbrake
  // come from pad 7 and steering from pad 9, so the result has to combine both. Pad 9 counts
  // although no Connected event came for it.
  events.gamepads = {{Kind::Connected, 7, 0, 0},
                     {Kind::Axis, 7, trigger, 1.0f},
                     {Kind::Button, 7, static_cast<int>(detail::GamepadButton::South), 1.0f},
                     {Kind::Axis, 9, static_cast<int>(detail::GamepadAxis::LeftX), -1.0f}};
  input.BeginFrame(events);
  DriveInput drive = detail::PlayerControls();
  EXPECT_EQ(drive.throttle, 1.0f);
  EXPECT_EQ(drive.steer, -1.0f);
  EXPECT_TRUE(drive.handbrake);

  // The new list replaces the old one, so this frame carries the disconnection alone. Pad 9's
  // stick is not sent again; its last value has to persist between frames, while everything held
  // on pad 7 is dropped.
  events.gamepads = {{Kind::Disconnected, 7, 0, 0}};
  input.BeginFrame(events);
  drive = detail::PlayerControls();
  EXPECT_EQ(drive.throttle, 0.0f);
  EXPECT_FALSE(drive.handbrake);
  EXPECT_EQ(drive.steer, -1.0f) << "the other pad still steers";
}

}  // namespace
}  // namespace curbside::testing

namespace curbside::testing {
namespace {

// Gives a point that can be passed straight to QueuePointer, wherever the level's layout puts the
// control. The path must name an object in the loaded scene, because the result of Find is
// dereferenced.
glm::vec2 CentreOf(const std::string& path) {
  const Rect rect = detail::FrameOf(*GameObject::Find(path)).ScreenRect();
  return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
}

// Runs the real level from touch to motion. The touch screen and the preference are set before the
// scene loads, so its components find them in place from their first frame.
TEST(LevelControls, TheGasPedalDrivesTheTaxiAndHTootsTheHorn) {
  TestWorld world;
  detail::InputEvents phone;  // a phone's system lists its touch screen: the pedals show
  phone.touchScreen = true;
  detail::InputState::Get().BeginFrame(phone);
  PreferenceStore::SetInt("On", 1);  // the tutorial was seen: the controls show
  detail::LoadSceneNow("Game Play");
  world.StepSeconds(2.0f);
  GameObject* taxi = GameObject::FindWithTag("Player");
  ASSERT_NE(taxi, nullptr);
  auto* controller = taxi->GetComponent<VehicleController>();
  // Taken after two seconds of running, so movement while the level starts up does not count as
  // driving.
  const glm::vec3 start = taxi->transform->position();

  // One Down is enough for the whole two seconds, as the pedal stays held until the Up below.
  // Speed is checked as well as distance, since the distance alone does not tell forwards from
  // backwards.
  world.runtime().QueuePointer({Phase::Down, CentreOf("Canvas/Controls/Accelerator"), 1});
  world.StepSeconds(2.0f);
  EXPECT_GT(controller->forwardSpeed(), 3.0f);
  EXPECT_GT(glm::length(taxi->transform->position() - start), 3.0f);
  world.runtime().QueuePointer({Phase::Up, CentreOf("Canvas/Controls/Accelerator"), 1});

  // Marking the log just before the key press keeps a horn line from earlier in the level from
  // passing the check. The line is searched for anywhere after the mark, as other messages may
  // surround it.
  const std::size_t before = detail::LogMark();
  world.PressKey("h");
  const auto lines = detail::LoggedSince(before).lines;
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Audio: play \"horn\" at volume 1"), lines.end());
}

}  // namespace
}  // namespace curbside::testing
