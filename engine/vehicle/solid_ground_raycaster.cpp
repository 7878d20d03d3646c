/*
 * Finds the ground under one wheel: the nearest object on the ray that has contact response and is
 * not the chassis. Objects are rejected in needsCollision, before they are tested against the ray,
 * so a trigger cannot become the closest hit and hide the road behind it.
 */
#include "engine/vehicle/solid_ground_raycaster.h"

#include "engine/physics/box_ray.h"

namespace curbside::detail {

namespace {

struct SolidOnly final : btCollisionWorld::ClosestRayResultCallback {
  SolidOnly(const btVector3& from, const btVector3& to, const btCollisionObject& chassis)
      : ClosestRayResultCallback(from, to), chassis_(chassis) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == &chassis_ || !object->hasContactResponse()) return false;
    return ClosestRayResultCallback::needsCollision(proxy);
  }
  const btCollisionObject& chassis_;
};

}  // namespace

void* SolidGroundRaycaster::castRay(const btVector3& from, const btVector3& to,
                                    btVehicleRaycasterResult& result) {
  SolidOnly callback(from, to, chassis_);
  RayTestSkippingMisses(world_, from, to, callback);
  // Null tells Bullet that the wheel is in the air; `result` is then left untouched.
  if (!callback.hasHit()) return nullptr;
  result.m_hitPointInWorld = callback.m_hitPointWorld;
  result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
  result.m_distFraction = callback.m_closestHitFraction;
  return const_cast<btCollisionObject*>(callback.m_collisionObject);
}

}  // namespace curbside::detail
