// The accelerator's one-time shake, the door swing and the bobbing decoration.
#include <gtest/gtest.h>

#include "engine/animation/animation_system.h"
#include "game/presentation/horizontal_rotation.h"
#include "game/presentation/shake_on_gas.h"
#include "game/presentation/vertical_rotation.h"
#include "platform/camera_shake.h"
#include "support/test_world.h"

namespace curbside {
namespace {

using testing::TestWorld;

TEST(ShakeOnGas, ShakesOnceARunOnTheFirstFrameTheAcceleratorIsHeld) {
  TestWorld world;
  // A stored 1 must not count as having shaken already, or this run would get no shake at all.
  PreferenceStore::SetInt("Shaker", 1);  // left over from the last run
  auto* shaker = world.CreateRoot("Camera")->AddComponent<CameraShaker>();
  auto* gas = world.CreateRoot("Gas")->AddComponent<ShakeOnGas>();
  gas->OnPointerDown({});  // held from the start of the run
  world.Step();
  EXPECT_EQ(shaker->shakeCount(), 1) << "on the first frame";
  EXPECT_EQ(PreferenceStore::GetInt("Shaker"), 1);
  world.Step(10);
  EXPECT_EQ(shaker->shakeCount(), 1) << "held on: no second shake";

  gas->OnPointerUp({});
  // shakeCount falls back to 0 once a shake ends, so after this wait a second shake would show up
  // as 1.
  world.StepSeconds(3.0f);
  ASSERT_EQ(shaker->shakeCount(), 0) << "the shake has died away";
  gas->OnPointerDown({});
  world.Step(5);
  EXPECT_EQ(shaker->shakeCount(), 0) << "later presses do nothing";
}

TEST(ShakeOnGas, ANewRunShakesAgain) {
  TestWorld world;
  auto* shaker = world.CreateRoot("Camera")->AddComponent<CameraShaker>();
  auto* gas = world.CreateRoot("Gas")->AddComponent<ShakeOnGas>();
  world.Step(3);
  EXPECT_EQ(shaker->shakeCount(), 0) << "nothing without a press";
  gas->OnPointerDown({});
  world.Step();
  ASSERT_EQ(shaker->shakeCount(), 1);
  // Without the wait the first shake could still be counted, and the final 1 would prove nothing.
  // The stored preference is not reset here: a new component is enough for another shake.
  world.StepSeconds(3.0f);
  Destroy(gas->gameObject);
  world.Step();
  auto* next = world.CreateRoot("Gas")->AddComponent<ShakeOnGas>();
  next->OnPointerDown({});
  world.Step();
  EXPECT_EQ(shaker->shakeCount(), 1);
}

TEST(HorizontalRotation, SwingsOverOneSecondOfRealTimeEachTimeItIsEnabled) {
  TestWorld world;
  // At this scale half a real second is 0.0005 s of game time, so a swing on scaled time would
  // hardly have begun by the first check.
  Time::SetTimeScale(0.001f);  // a paused run
  GameObject* door = world.CreateRoot("Door");
  door->transform->SetLocalEulerAngles({0, 0, 20});
  auto* swing = door->AddComponent<HorizontalRotation>();
  swing->value = 70.0f;
  // Enabling is what starts a swing, so this toggle begins one with value already at 70.
  swing->SetEnabled(false);
  swing->SetEnabled(true);
  world.StepSeconds(0.5f);
  const float halfway = door->transform->localEulerAngles().y;
  EXPECT_GT(halfway, 10.0f);
  EXPECT_LT(halfway, 60.0f);
  swing->SetEnabled(false);  // does not stop the swing
  world.StepSeconds(0.55f);
  EXPECT_NEAR(door->transform->localEulerAngles().y, 70.0f, 0.01f);
  EXPECT_NEAR(door->transform->localEulerAngles().z, 0.0f, 0.01f) << "only about y";

  door->transform->SetLocalEulerAngles({0, 0, 0});
  swing->value = -40.0f;
  swing->SetEnabled(true);
  world.StepSeconds(1.05f);
  // The angle is read back between 0 and 360, so -40 shows as 360 - 40 = 320.
  EXPECT_NEAR(door->transform->localEulerAngles().y, 320.0f, 0.01f);
}

TEST(VerticalRotation, PingPongsAlongItsLocalAxisAfterItsDelay) {
  TestWorld world;
  GameObject* holder = world.CreateRoot("Holder");
  // The shifted parent tells local movement from world movement: heights of 0 to 2 in world space
  // would read as -10 to -8 locally.
  holder->transform->SetPosition({10, 10, 10});
  GameObject* buoy = GameObject::Create("Buoy");
  buoy->transform->SetParent(holder->transform, false);
  buoy->transform->SetLocalPosition({3, 0, 0});
  auto* bob = buoy->AddComponent<VerticalRotation>();
  bob->axis = "y";
  bob->value = 2.0f;
  bob->time = 1.0f;
  bob->delay = 0.5f;
  struct Sample {
    float at;
    float y;
  };
  float now = 0.0f;
  // After the 0.5 s delay each leg covers 2 m in one second. At 1.0 the buoy is half a second into
  // its rise, so at 1; it tops out at 1.5, is back down at 2.5 and up again at 3.5, which shows
  // that the motion repeats.
  for (const Sample s : {Sample{0.45f, 0}, Sample{1.0f, 1}, Sample{1.5f, 2}, Sample{2.0f, 1},
                         Sample{2.5f, 0}, Sample{3.5f, 2}}) {
    // StepSeconds takes a duration, not a point in time, so only the gap since the last sample is
    // stepped.
    world.StepSeconds(s.at - now);
    now = s.at;
    detail::AnimationSystem::Get().PoseForDrawing();
    EXPECT_NEAR(buoy->transform->localPosition().y, s.y, 0.05f) << "at " << s.at;
    EXPECT_EQ(buoy->transform->localPosition().x, 3.0f) << "only along its axis";
  }

  auto* astray = world.CreateRoot("Astray")->AddComponent<VerticalRotation>();
  astray->axis = "w";
  astray->value = 5.0f;
  world.StepSeconds(1.0f);
  detail::AnimationSystem::Get().PoseForDrawing();
  EXPECT_EQ(astray->transform->localPosition(), glm::vec3(0.0f)) << "no such axis: stays";
}

}  // namespace
}  // namespace curbside
