// The chase camera and the viewpoint glide, on a bare world.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "game/presentation/cam_lerp.h"
#include "game/presentation/smooth_follow_camera.h"
#include "support/test_world.h"

namespace curbside {
namespace {

bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) {
  return glm::all(glm::epsilonEqual(a, b, tolerance));
}

class CamLerpTest : public ::testing::Test {
 protected:
  // Puts four viewpoints along x at 10, 20, 30 and 40, so the one with index i stands at 10 × (i +
  // 1). A glide takes one second, which is 60 frames of 1/60 s.
  void SetUp() override {
    GameObject* row = world.CreateRoot("Viewpoints");
    for (int i = 0; i < 4; ++i) {
      GameObject* point = GameObject::Create("View" + std::to_string(i));
      point->transform->SetParent(row->transform, false);
      point->transform->SetLocalPosition({10.0f * static_cast<float>(i + 1), 5.0f, 0.0f});
    }
    camera = world.CreateRoot("Camera")->AddComponent<CamLerp>();
    camera->parent = row->transform;
    camera->time2reach = 1.0f;
  }
  testing::TestWorld world;
  CamLerp* camera = nullptr;
};

TEST_F(CamLerpTest, StepsStayWithinTheRowAndEveryStepRestartsTheGlide) {
  // Starting from viewpoint 0, the fourth call finds no viewpoint 4 and stays at 3. t is set to
  // 0.7 before each call so that its reset shows even when num does not change.
  const int afterNext[] = {1, 2, 3, 3};
  for (int expected : afterNext) {
    camera->t = 0.7f;
    camera->OnNext();
    EXPECT_EQ(camera->num, expected);
    EXPECT_EQ(camera->t, 0.0f);
  }
  camera->num = 0;
  camera->t = 0.4f;
  camera->OnPrevious();
  EXPECT_EQ(camera->num, 0);
  EXPECT_EQ(camera->t, 0.0f);

  // GetNextPosition wraps where OnNext stops: at the last index it sets num to 0 and returns
  // View0. At 1 it returns View1, the viewpoint num already names.
  camera->num = 3;
  Transform* next = camera->GetNextPosition();
  EXPECT_EQ(camera->num, 0);
  EXPECT_EQ(next->gameObject->name, "View0");
  camera->num = 1;
  EXPECT_EQ(camera->GetNextPosition()->gameObject->name, "View1");
}

TEST_F(CamLerpTest, ArrivesExactlyWhenTheGlideTimeIsUpAndStays) {
  camera->OnNext();  // viewpoint 1 at (20, 5, 0)
  // Thirty frames are half the glide. The next 31 make 61, one more than a second holds, so
  // rounding in the summed frame times cannot leave the camera short.
  world.Step(30);
  EXPECT_FALSE(Near(camera->transform->position(), {20, 5, 0}));
  world.Step(31);
  EXPECT_TRUE(Near(camera->transform->position(), {20, 5, 0}));
  world.Step(10);
  EXPECT_TRUE(Near(camera->transform->position(), {20, 5, 0}));
}

TEST(SlerpVectors, TurnsDirectionsByAngleAndLengthsLinearly) {
  // Halfway between lengths 2 and 4 is 3, at 45 degrees; a plain mix would give (1, 2, 0).
  EXPECT_TRUE(Near(SlerpVectors({2, 0, 0}, {0, 4, 0}, 0.5f),
                   glm::vec3(std::sqrt(0.5f), std::sqrt(0.5f), 0) * 3.0f));
  EXPECT_TRUE(Near(SlerpVectors({1, 0, 0}, {-1, 0, 0}, 1.0f), {-1, 0, 0}));
  // A zero vector has no direction to turn from, and 2 lies past the end: the result keeps length
  // 2 instead of running on to 4.
  EXPECT_TRUE(Near(SlerpVectors({0, 0, 0}, {0, 2, 0}, 2.0f), {0, 2, 0}));
}

class FollowTest : public ::testing::Test {
 protected:
  // Nothing hands the vehicle to the camera; the Player tag is the one link set up here. The taxi
  // faces -z, so z = 6 is behind it.
  void SetUp() override {
    vehicle = world.CreateRoot("Taxi");
    vehicle->tag = "Player";
    vehicle->transform->SetPosition({0, 1, 0});
    follow = world.CreateRoot("Camera")->AddComponent<SmoothFollowCamera>();
    follow->transform->SetPosition({0, 0, 6});
  }
  testing::TestWorld world;
  GameObject* vehicle = nullptr;
  SmoothFollowCamera* follow = nullptr;
};

TEST_F(FollowTest, KeepsTheDistanceWhileHeightAndHeadingLag) {
  world.Step();
  const glm::vec3 offset = follow->transform->position() - vehicle->transform->position();
  EXPECT_NEAR(glm::length(glm::vec2(offset.x, offset.z)), 6.0f, 1e-3f);
  EXPECT_GT(follow->transform->position().y, 0.0f);
  EXPECT_LT(follow->transform->position().y, 2.5f);  // on its way up to 1 + 1.5
  EXPECT_TRUE(Near(follow->transform->forward(),
                   glm::normalize(vehicle->transform->position() - follow->transform->position())));

  vehicle->transform->SetEulerAngles({0, 90, 0});  // now facing -x
  world.Step();
  const float heading = HeadingDegrees(follow->transform->forward());
  EXPECT_GT(heading, 0.0f);
  EXPECT_LT(heading, 90.0f);
}

TEST_F(FollowTest, SnapsToTheWantedHeightWhenTheDampingCoversAFrame) {
  follow->heightDamping = 60.0f;  // × 1/60 s = 1
  world.Step();
  EXPECT_NEAR(follow->transform->position().y, 2.5f, 1e-4f);
}

TEST_F(FollowTest, DoesNothingOnceThePlayerIsGone) {
  Destroy(vehicle);
  world.Step();  // the destroy lands at the end of this frame
  // Read after the frame in which the destroy lands, since the camera may still move during that
  // frame.
  const glm::vec3 before = follow->transform->position();
  world.Step(3);
  EXPECT_TRUE(Near(follow->transform->position(), before));
}

// Something standing 3 m behind the vehicle, between it and the camera 6 m
// back: only what is solid and not the player's own pulls the camera in.
TEST_F(FollowTest, ComesInFrontOfWhatSolidStandsBetweenItAndTheVehicle) {
  const struct {
    const char* what;
    bool trigger;
    bool players;
    bool pullsIn;
  } cases[] = {{"a wall", false, false, true},
               {"a trigger", true, false, false},
               {"the vehicle's own part", false, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* between = world.CreateRoot("Between");
    if (c.players) between->transform->SetParent(vehicle->transform);
    between->transform->SetPosition({0, 1, 3});
    // The box is 0.5 m deep and centred at z = 3, so its face towards the vehicle lies at 3 - 0.25
    // = 2.75, the limit checked below.
    between->transform->SetLocalScale({10, 10, 0.5f});
    between->AddComponent<BoxCollider>()->SetIsTrigger(c.trigger);
    if (c.players) vehicle->AddComponent<Rigidbody>()->isKinematic = true;
    world.Step(2);
    const glm::vec3 at = follow->transform->position();
    const float behind = at.z - vehicle->transform->position().z;
    if (c.pullsIn) {
      EXPECT_LT(behind, 2.75f) << "in front of the wall's near face";
      EXPECT_GE(behind, 1.0f);
    } else {
      EXPECT_NEAR(behind, 6.0f, 1e-3f);
    }
    EXPECT_TRUE(
        Near(follow->transform->forward(), glm::normalize(vehicle->transform->position() - at)));
    // The cases share one world, so the box and any body must be gone before the next one starts.
    // After the wall, the trigger case also needs the camera to get back out to 6 m.
    Destroy(between);
    if (Rigidbody* body = vehicle->GetComponent<Rigidbody>()) Destroy(body);
    world.Step();
  }
}

TEST_F(FollowTest, StaysAboveItsLowestWhenTheVehicleSinks) {
  follow->heightDamping = 60.0f;
  follow->lowest = -0.5f;
  // The wanted height is now -4 + 1.5 = -2.5, below lowest, so the camera holds at -0.5. With
  // damping at 60 it arrives within a frame, which is why one step is enough for the 2.5
  // afterwards.
  vehicle->transform->SetPosition({0, -4, 0});
  world.Step(3);
  EXPECT_NEAR(follow->transform->position().y, -0.5f, 1e-4f);
  vehicle->transform->SetPosition({0, 1, 0});
  world.Step();
  EXPECT_NEAR(follow->transform->position().y, 2.5f, 1e-4f) << "free again above it";
}

}  // namespace
}  // namespace curbside
