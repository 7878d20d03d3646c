// The turning and bobbing decorations: posed for the frames that are drawn,
// as the old step-by-step turn would have them, and every frame where
// physics reads them.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animation_system.h"
#include "game/presentation/axis_rotator.h"
#include "game/presentation/object_rotation.h"
#include "game/presentation/vertical_rotation.h"
#include "support/test_world.h"

namespace curbside {
namespace {

using testing::TestWorld;

constexpr int kFrames = 30;  // half a second
const glm::quat kTilted = glm::angleAxis(glm::radians(70.0f), glm::normalize(glm::vec3(1, 0, 1)));

void Draw() {
  detail::AnimationSystem::Get().PoseForDrawing();
}

// Where `frames` equal steps of Rotate would leave a transform tilted as the decoration started.
glm::quat SteppedTurn(TestWorld& world, const glm::vec3& degreesPerSecond, int frames) {
  Transform* reference = world.CreateRoot("Reference")->transform;
  reference->SetLocalRotation(kTilted);
  const float step = 1.0f / 60.0f;
  for (int frame = 0; frame < frames; ++frame) reference->Rotate(degreesPerSecond * step);
  return reference->localRotation();
}

// About the angle between two turns, in degrees, without acos's poor precision near 0.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
  const glm::vec4 there{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
  const glm::vec4 back{a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
  return glm::degrees(2.0f * std::min(glm::length(there), glm::length(back)));
}

struct Turner {
  const char* name;
  glm::vec3 rates;  // degrees per second about local x, y, z
  void (*add)(GameObject&);
  // One turn about the rates' sum parts from equal small steps about two axes by a little.
  float degreesOff;
};

const Turner kTurners[] = {
    {"ObjectRotation about y",
     {0, 60, 0},
     [](GameObject& o) {
       auto* turn = o.AddComponent<ObjectRotation>();
       turn->speed = 60.0f;
       turn->y = true;
     },
     0.02f},
    {"ObjectRotation about x and z",
     {45, 0, 45},
     [](GameObject& o) {
       auto* turn = o.AddComponent<ObjectRotation>();
       turn->speed = 45.0f;
       turn->x = turn->z = true;
     },
     0.2f},
    {"AxisRotator",
     {0, 15, 30},
     [](GameObject& o) {
       auto* turn = o.AddComponent<AxisRotator>();
       turn->Axis = {0, 7.5f, 15};
       turn->smooth = 2.0f;
     },
     0.2f},
};

TEST(AmbientMotion, TurnsOnlyForDrawnFramesAsEqualStepsAboutItsLocalAxesWould) {
  for (const Turner& turner : kTurners) {
    SCOPED_TRACE(turner.name);
    TestWorld world;
    GameObject* sign = world.CreateRoot("Sign");
    sign->transform->SetLocalRotation(kTilted);
    turner.add(*sign);
    const std::uint64_t before = sign->transform->changeStamp();
    world.Step(kFrames);
    EXPECT_EQ(sign->transform->changeStamp(), before) << "no frame drawn, nothing moved";
    Draw();
    EXPECT_LT(
        AngleBetween(sign->transform->localRotation(), SteppedTurn(world, turner.rates, kFrames)),
        turner.degreesOff);
  }
}

TEST(AmbientMotion, PausesWhileDisabledAndGoesOnFromWhereItStood) {
  TestWorld world;
  auto* turn = world.CreateRoot("Sign")->AddComponent<ObjectRotation>();
  turn->speed = 60.0f;
  turn->y = true;
  world.Step(kFrames);
  Draw();
  turn->SetEnabled(false);
  world.Step(kFrames * 2);
  Draw();
  EXPECT_NEAR(turn->transform->localEulerAngles().y, 30.0f, 0.01f) << "still while disabled";
  turn->SetEnabled(true);
  world.Step(kFrames);
  Draw();
  EXPECT_NEAR(turn->transform->localEulerAngles().y, 60.0f, 0.05f);
}

TEST(AmbientMotion, MovesEveryFrameWherePhysicsOrTheCanvasReadsIt) {
  TestWorld world;
  GameObject* vane = world.CreateRoot("Vane");
  auto* turn = vane->AddComponent<AxisRotator>();
  turn->Axis = {0, 60, 0};
  // The collider comes after the rotator, as a scene may list them.
  GameObject* blade = GameObject::Create("Blade");
  blade->transform->SetParent(vane->transform, false);
  blade->AddComponent<BoxCollider>();

  GameObject* badge = world.CreateRoot("Badge");
  auto* rect = badge->AddComponent<RectTransform>();
  auto* bob = badge->AddComponent<VerticalRotation>();
  bob->value = 10.0f;
  bob->time = 1.0f;

  world.Step(kFrames);
  EXPECT_NEAR(vane->transform->localEulerAngles().y, 30.0f, 0.05f) << "a collider below";
  EXPECT_NEAR(rect->anchoredPosition.y, 5.0f, 0.2f) << "a widget's bob is a tween";
}

}  // namespace
}  // namespace curbside
