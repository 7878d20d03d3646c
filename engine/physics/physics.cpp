// The static face of the physics world: ray casts and gravity.
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"

namespace curbside {

using detail::PhysicsWorld;

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance) {
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, &hit);
}

// The null hit asks just whether something was struck, so no details are filled in.
bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) {
  return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, nullptr);
}

glm::vec3 Physics::gravity() {
  return detail::ToGlm(PhysicsWorld::Get().world().getGravity());
}

// Goes through PhysicsWorld rather than straight to Bullet's world, because the bodies already
// made hold their own gravity and sleeping ones must be woken.
void Physics::SetGravity(const glm::vec3& value) {
  PhysicsWorld::Get().SetGravity(detail::ToBullet(value));
}

}  // namespace curbside
