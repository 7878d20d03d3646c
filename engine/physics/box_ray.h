// Ray queries that answer boxes, and compounds of boxes, by a slab test in
// the box's own axes instead of Bullet's general convex cast; every
// collider the engine makes is one of those. Other shapes still go through
// Bullet. The broadphase walk, the callback's filter and the closest-hit
// rule are Bullet's, so a query finds what btCollisionWorld::rayTest finds,
// only exactly where the box is (Bullet's cast stops within about a
// centimetre of it). As there, a ray that starts inside a box does not hit it.
#pragma once

#include <btBulletCollisionCommon.h>

namespace curbside::detail {

// Bullet's closest hit, with the child of a compound that was hit (-1 for a
// shape that is not a compound).
struct ClosestHitCallback final : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
    childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
  }
  int childIndex = -1;
};

void RayTestBoxes(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                  btCollisionWorld::RayResultCallback& callback);

// Bullet's answers, box for box, for queries whose results feed the
// simulation; the slab test only skips the boxes Bullet's cast cannot hit
// before the closest hit so far (it misses them by more than its reach).
void RayTestSkippingMisses(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                           btCollisionWorld::RayResultCallback& callback);

}  // namespace curbside::detail
