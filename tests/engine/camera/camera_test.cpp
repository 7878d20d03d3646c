// Cameras in depth order, and camera shake on top of a camera's own motion.
#include <gtest/gtest.h>

#include "platform/camera_shake.h"
#include "platform/engine.h"
#include "platform/engine/camera.h"
#include "support/test_world.h"

namespace curbside {

// Moves its camera one unit along x in every LateUpdate, from wherever the
// camera stands, as a chase camera does from its own last pose.
class StepRight : public Component {
  CURBSIDE_COMPONENT(StepRight)
  void Update() override { seenAtFrameStart.push_back(transform->localPosition()); }
  void LateUpdate() override {
    // The step builds on whatever pose the transform holds now, so a shake offset still in it
    // would become part of the camera's own motion for good.
    transform->SetLocalPosition(transform->localPosition() + glm::vec3(1.0f, 0.0f, 0.0f));
  }
  // Update runs before LateUpdate, so entry n is taken after n steps and should read x = n: 0 in
  // the first frame, 1 in the second.
  std::vector<glm::vec3> seenAtFrameStart;
};

CURBSIDE_REGISTER_COMPONENT(StepRight)

namespace testing {
namespace {

TEST(Cameras, EnabledCamerasOfActiveObjectsComeInDepthOrder) {
  TestWorld world;
  auto make = [&](const char* name, float depth) {
    auto* camera = world.CreateRoot(name)->AddComponent<Camera>();
    // Set after AddComponent, so the list has to follow the current depth and not the one the
    // camera was created with.
    camera->depth = depth;
    return camera;
  };
  Camera* chase = make("Chase", 0.0f);
  Camera* side = make("Side", 1.0f);
  // Made last but with the lowest depth; creation order would put it at the end.
  Camera* overlay = make("Overlay", -1.0f);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{overlay, chase, side}));

  // The side camera's object goes off and the chase camera stays on top.
  side->gameObject->SetActive(false);
  overlay->SetEnabled(false);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{chase}));
  chase->SetEnabled(false);
  side->gameObject->SetActive(true);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{side}));
}

class CameraShakeTest : public ::testing::Test {
 protected:
  CameraShakeTest() : camera(world.CreateRoot("Camera")) {
    camera->AddComponent<Camera>();
    shaker = camera->AddComponent<CameraShaker>();
  }
  glm::vec3 position() const { return camera->transform->localPosition(); }

  // Declared before camera because members are built in declaration order, and the constructor's
  // initializer for camera already calls world.
  TestWorld world;
  GameObject* camera;
  CameraShaker* shaker;
};

TEST_F(CameraShakeTest, TheOffsetIsGoneAtEveryFrameStartAndNeverBuildsUp) {
  auto* mover = camera->AddComponent<StepRight>();
  world.Step();
  EXPECT_EQ(CameraShaker::instance, shaker);
  CameraShaker::instance->ShakeOnce(0.5f, 30.0f, 0.5f, 2.0f);
  bool shaken = false;
  for (int frame = 0; frame < 150; ++frame) {
    world.Step();
    // One step ran before the loop, so after iteration 0 the unshaken camera stands at x = 2; a
    // difference from frame + 2 is the shake's offset.
    if (position() != glm::vec3(static_cast<float>(frame + 2), 0.0f, 0.0f)) shaken = true;
  }
  EXPECT_TRUE(shaken);
  EXPECT_EQ(shaker->shakeCount(), 1);
  // The loop covered 150 frames, 2.5 s, which equals 0.5 + 2.0, and the shake still counts; half a
  // second later it has been dropped.
  world.Step(30);
  EXPECT_EQ(shaker->shakeCount(), 0);
  for (std::size_t frame = 0; frame < mover->seenAtFrameStart.size(); ++frame) {
    ASSERT_EQ(mover->seenAtFrameStart[frame], glm::vec3(static_cast<float>(frame), 0.0f, 0.0f))
        << "frame " << frame;
  }
  // 1 + 150 + 30 frames make 181 steps. Whole numbers this small are exact in a float, so the
  // comparison needs no tolerance and would show a rounding residue.
  EXPECT_EQ(position(), glm::vec3(181.0f, 0.0f, 0.0f));
  EXPECT_EQ(camera->transform->localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(CameraShakeTest, AStillCameraReturnsExactlyToItsPose) {
  camera->transform->SetLocalPosition({1.0f, 2.0f, 3.0f});
  camera->transform->SetLocalEulerAngles({10.0f, 20.0f, 0.0f});
  // Read back from the transform, so the later exact comparison is with the stored quaternion and
  // not with a fresh conversion from the angles.
  const glm::quat rotation = camera->transform->localRotation();
  shaker->ShakeOnce(2.0f, 10.0f, 0.1f, 0.3f);
  // The shake is over after 0.1 + 0.3 = 0.4 s: this looks at 0.2 s, in the middle of it, and the
  // next check at 0.5 s.
  world.StepSeconds(0.2f);
  EXPECT_GT(glm::distance(position(), glm::vec3(1.0f, 2.0f, 3.0f)), 1e-3f);
  world.StepSeconds(0.3f);
  EXPECT_EQ(position(), glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(camera->transform->localRotation(), rotation);
}

TEST_F(CameraShakeTest, DisablingTheShakerTakesItsOffsetAway) {
  shaker->ShakeOnce(2.0f, 10.0f, 0.1f, 5.0f);
  world.StepSeconds(0.5f);
  ASSERT_NE(position(), glm::vec3(0.0f));
  shaker->SetEnabled(false);
  // No frame runs between the disabling and this check, so SetEnabled itself has to restore the
  // pose. The shake had over four seconds left.
  EXPECT_EQ(position(), glm::vec3(0.0f));
  world.StepSeconds(0.5f);
  EXPECT_EQ(position(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace testing
}  // namespace curbside
