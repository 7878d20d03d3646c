// World transforms come from a cache; every way of moving an object, or one
// of its ancestors, must make the cached values stale.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "support/test_world.h"

namespace curbside {
namespace {

// Compares each component within 1e-4, because rotations and matrix products leave small rounding
// errors.
void ExpectNear(const glm::vec3& found, const glm::vec3& expected) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(found, expected, 1e-4f)))
      << found.x << " " << found.y << " " << found.z;
}

class TransformTest : public ::testing::Test {
 protected:
  // root (at x=1) > middle (at y=2, scaled 2) > leaf (at z=3)
  void SetUp() override {
    root = world.CreateRoot("Root");
    middle = GameObject::Create("Middle");
    leaf = GameObject::Create("Leaf");
    // With false the child keeps its local values instead of its place in the world, so the
    // hierarchy starts from plain local poses.
    middle->transform->SetParent(root->transform, false);
    leaf->transform->SetParent(middle->transform, false);
    root->transform->SetLocalPosition({1, 0, 0});
    middle->transform->SetLocalPosition({0, 2, 0});
    middle->transform->SetLocalScale({2, 2, 2});
    leaf->transform->SetLocalPosition({0, 0, 3});
  }
  testing::TestWorld world;
  GameObject* root = nullptr;
  GameObject* middle = nullptr;
  GameObject* leaf = nullptr;
};

TEST_F(TransformTest, EveryChangeAboveReachesTheCachedWorldPosition) {
  // 1 along x from the root, 2 along y from the middle, and the leaf's 3 along z doubled by the
  // middle's scale. This first read also fills the cache, so that each later change has something
  // to make stale.
  ExpectNear(leaf->transform->position(), {1, 2, 6});
  root->transform->SetLocalPosition({5, 0, 0});
  ExpectNear(leaf->transform->position(), {5, 2, 6});
  middle->transform->SetLocalScale({1, 1, 1});
  ExpectNear(leaf->transform->position(), {5, 2, 3});
  // The leaf sits at (0, 2, 3) from the root; a quarter turn about y takes +z to +x, giving (3, 2,
  // 0), and the root's x = 5 makes it 8.
  root->transform->SetLocalEulerAngles({0, 90, 0});
  ExpectNear(leaf->transform->position(), {8, 2, 0});
  root->transform->Rotate({0, -90, 0});
  ExpectNear(leaf->transform->position(), {5, 2, 3});
  // The turn has been undone by now, so the root's own y axis and the world's are the same.
  root->transform->Translate({0, 1, 0});
  ExpectNear(leaf->transform->position(), {5, 3, 3});
}

TEST_F(TransformTest, ReparentingKeepsOrDropsTheWorldPlacement) {
  const glm::vec3 before = leaf->transform->position();
  // With true the world position stays, so the leaf's local position becomes (1, 2, 6), its old
  // place in the world.
  leaf->transform->SetParent(nullptr, true);
  ExpectNear(leaf->transform->position(), before);
  leaf->transform->SetParent(root->transform, false);
  // This time the local position stays at (1, 2, 6) and the root's offset is added, which moves
  // the leaf to (2, 2, 6).
  ExpectNear(leaf->transform->position(), leaf->transform->localPosition() + glm::vec3(1, 0, 0));
  leaf->transform->SetPosition({0, 0, 0});
  // The world position is turned into the parent's space: the origin seen from a root at x = 1 is
  // x = -1.
  ExpectNear(leaf->transform->localPosition(), {-1, 0, 0});
}

TEST_F(TransformTest, TheFrameIsRightHandedWithMinusZForward) {
  ExpectNear(root->transform->forward(), {0, 0, -1});
  ExpectNear(root->transform->right(), {1, 0, 0});
  // Right cross up gives +z, the opposite of forward, which is what makes the axes right-handed.
  ExpectNear(glm::cross(root->transform->right(), root->transform->up()), {0, 0, 1});
  // A positive turn about +y turns forward towards -x (counter-clockwise from above).
  root->transform->SetEulerAngles({0, 30, 0});
  // Minus sine and minus cosine of 30 degrees; a turn of the other sense would give +0.5 in x.
  ExpectNear(root->transform->forward(), {-0.5f, 0, -0.8660254f});
  // The angles are read back as they were set, so the conversion to a rotation and back keeps a
  // plain turn about y.
  ExpectNear(root->transform->eulerAngles(), {0, 30, 0});
}

}  // namespace
}  // namespace curbside
