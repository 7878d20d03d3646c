// The Bullet world of a city: hundreds of static colliders that never move
// nor wake, and a few bodies. Bullet's own per-step walks over every object
// (the bounds of awake objects, the kinematic bodies' last placements) here
// skip the static colliders, which those walks leave alone anyway, and meet
// the rest in Bullet's order, so a step does exactly what Bullet's would.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace curbside::detail {

class CityWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void addCollisionObject(btCollisionObject* object, int group, int mask) override;
  void removeCollisionObject(btCollisionObject* object) override;
  void addRigidBody(btRigidBody* body) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void removeRigidBody(btRigidBody* body) override;
  void updateAabbs() override;

 protected:
  void saveKinematicState(btScalar timeStep) override;

 private:
  const std::vector<btCollisionObject*>& NotStatic();

  std::vector<btCollisionObject*> notStatic_;  // in the order of m_collisionObjects
  bool listStale_ = true;
};

}  // namespace curbside::detail
