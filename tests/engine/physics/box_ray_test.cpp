// The slab ray query against Bullet's own ray test on the same world: the
// same object and child, the same face, the hit within Bullet's centimetre;
// shapes other than boxes still go through Bullet. The query that only skips
// sure misses gives Bullet's answer to the bit.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/box_ray.h"

namespace curbside::detail {
namespace {

// Casts the same rays through one small Bullet world three ways: with Bullet's own ray test and
// with the two queries of box_ray.h. RayTestBoxes may differ from Bullet by a centimetre along the
// ray and slightly in the normal, while RayTestSkippingMisses has to match it exactly. Each
// RayCase also states whether the ray hits, so a scene that no longer fits its rays shows up as a
// wrong case and not as agreement. The suite at the end runs both tests for each ray in the table.
btTransform Placed(const btVector3& origin, const btVector3& axis = {0, 1, 0}, btScalar angle = 0) {
  return btTransform(btQuaternion(axis, angle), origin);
}

struct RayCase {
  // Also becomes part of the test's name, so it has to be unique and made of letters, digits and
  // underscores.
  const char* name;
  btVector3 from;
  btVector3 to;
  bool hits;
};

// A flat slab on the origin, a tilted box, a turned compound of two boxes
// stacked, and a sphere.
class BoxRayTest : public ::testing::TestWithParam<RayCase> {
 protected:
  BoxRayTest() : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &configuration_) {
    // Bullet takes half extents: this slab is 4 by 1 by 4, with its top at y = 0.5 and its sides
    // at x and z = 2 and -2. The rays below are aimed by these numbers.
    Add(std::make_unique<btBoxShape>(btVector3(2, 0.5f, 2)), Placed({0, 0, 0}));
    Add(std::make_unique<btBoxShape>(btVector3(1, 1, 1)),
        Placed({6, 1, 0}, btVector3(0.3f, 1, 0.5f).normalized(), 0.6f));
    auto compound = std::make_unique<btCompoundShape>();
    // The empty braces are an empty optional, not an identity transform: the box is kept as a
    // shape for the compound but does not become an object of its own.
    Add(std::make_unique<btBoxShape>(btVector3(1, 0.5f, 1)), {});
    compound->addChildShape(Placed({0, 0.5f, 0}), shapes_.back().get());
    Add(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)), {});
    // The second child, so its index is 1. It spans y from 2 to 3 while the first spans 0 to 1, so
    // a ray can meet either one alone.
    compound->addChildShape(Placed({0.2f, 2.5f, 0}, {0, 1, 0}, 0.3f), shapes_.back().get());
    Add(std::move(compound), Placed({0, 0, 8}, {0, 1, 0}, 0.785f));
    Add(std::make_unique<btSphereShape>(1.0f), Placed({0, 0, -8}));
  }

  // Objects are added only for shapes given a placement.
  void Add(std::unique_ptr<btCollisionShape> shape, std::optional<btTransform> place) {
    // Stored before the early return, because the constructor picks up the children through
    // shapes_.back().
    shapes_.push_back(std::move(shape));
    if (!place) return;
    objects_.push_back(std::make_unique<btCollisionObject>());
    objects_.back()->setCollisionShape(shapes_.back().get());
    objects_.back()->setWorldTransform(*place);
    world_.addCollisionObject(objects_.back().get());
  }

  // Bullet's own ray test, the answer both queries are held to.
  ClosestHitCallback BulletsAnswer(const RayCase& ray) {
    ClosestHitCallback bullet(ray.from, ray.to);
    // Brings the bounding boxes up to date with the placements. Both tests ask for Bullet's answer
    // first, so their own query runs on the same boxes.
    world_.updateAabbs();
    world_.rayTest(ray.from, ray.to, bullet);
    return bullet;
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

TEST_P(BoxRayTest, FindsWhatBulletFinds) {
  const RayCase& ray = GetParam();
  const ClosestHitCallback bullet = BulletsAnswer(ray);
  ClosestHitCallback slab(ray.from, ray.to);
  RayTestBoxes(world_, ray.from, ray.to, slab);

  // Holds the table against Bullet itself, so a badly aimed ray is not blamed on the slab query.
  ASSERT_EQ(bullet.hasHit(), ray.hits) << "the case itself";
  ASSERT_EQ(slab.hasHit(), ray.hits);
  if (!ray.hits) return;
  EXPECT_EQ(slab.m_collisionObject, bullet.m_collisionObject);
  EXPECT_EQ(slab.childIndex, bullet.childIndex);
  const btScalar length = (ray.to - ray.from).length();
  // Fractions are scaled to lengths so the tolerance is a distance. Straight down from y = 5 to -5
  // onto the slab's top at 0.5, the fraction is 0.45 and the length 4.5.
  EXPECT_NEAR(slab.m_closestHitFraction * length, bullet.m_closestHitFraction * length, 0.01f);
  // A dot product above 0.99 allows about 8 degrees, while neighbouring faces of a box are 90
  // degrees apart, so a wrong face fails.
  EXPECT_GT(slab.m_hitNormalWorld.normalized().dot(bullet.m_hitNormalWorld.normalized()), 0.99f);
}

TEST_P(BoxRayTest, SkippingMissesGivesBulletsOwnAnswer) {
  const RayCase& ray = GetParam();
  const ClosestHitCallback bullet = BulletsAnswer(ray);
  ClosestHitCallback skipping(ray.from, ray.to);
  RayTestSkippingMisses(world_, ray.from, ray.to, skipping);

  ASSERT_EQ(skipping.hasHit(), ray.hits);
  if (!ray.hits) return;
  EXPECT_EQ(skipping.m_collisionObject, bullet.m_collisionObject);
  EXPECT_EQ(skipping.childIndex, bullet.childIndex);
  // Compared without tolerance, unlike the test above: this query may leave out objects but not
  // change the result for the one that is hit.
  EXPECT_EQ(skipping.m_closestHitFraction, bullet.m_closestHitFraction);
  EXPECT_EQ(skipping.m_hitNormalWorld, bullet.m_hitNormalWorld);
}

// The misses are close ones: a start inside the slab, an end at y = 1 above its top at 0.5, and a
// drop at x = 2.03 beside its side at 2.
const RayCase kRays[] = {
    {"DownOntoTheSlab", {0.5f, 5, 0.3f}, {0.5f, -5, 0.3f}, true},
    {"SlantedOntoTheSlabsTop", {-5, 4, -3}, {1, -2, 1}, true},
    {"IntoTheSlabsSide", {-6, 0.2f, 0.5f}, {6, 0.2f, 0.5f}, true},
    {"DownOntoTheTiltedBox", {6.3f, 6, 0.4f}, {6.3f, -1, 0.4f}, true},
    {"SidewaysIntoTheTiltedBox", {12, 1.2f, 0.1f}, {3, 1.2f, 0.1f}, true},
    {"DownOntoTheCompoundsUpperBox", {0.1f, 10, 8}, {0.1f, -1, 8}, true},
    {"SidewaysIntoTheCompoundsLowerBox", {-5, 0.5f, 8.3f}, {5, 0.5f, 8.3f}, true},
    {"DownOntoTheSphere", {0.2f, 5, -8}, {0.2f, -5, -8}, true},
    {"FromInsideTheSlab", {0, 0, 0}, {0, -5, 0}, false},
    {"StoppingShortOfTheSlab", {0, 5, 0}, {0, 1, 0}, false},
    {"AlongTheSlabBesideIt", {2.5f, 0, -5}, {2.5f, 0, 5}, false},
    {"DownJustBesideTheSlab", {2.03f, 5, 0}, {2.03f, -5, 0}, false},
    {"DownPastTheSlabsEdgeOntoTheTiltedBox", {4.9f, 8, 0.2f}, {6.5f, -2, 0.2f}, true},
    {"PastEverything", {20, 5, 20}, {20, -5, 20}, false},
};

INSTANTIATE_TEST_SUITE_P(Physics, BoxRayTest, ::testing::ValuesIn(kRays),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace curbside::detail
