// The Bullet world of a city: hundreds of static colliders that never move
// nor wake, and a few bodies. Bullet's own per-step walks over every object
// (the bounds of awake objects, the kinematic bodies' last placements, the
// simulation islands' tags) here skip the static colliders, which those
// walks leave as they were, and meet the rest in Bullet's order, so a step
// does exactly what Bullet's would. After objects join or leave, the first
// island walk is Bullet's own, over everything, so new static colliders get
// their tags.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace curbside::detail {

class CityWorld final : public btDiscreteDynamicsWorld {
 public:
  CityWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
            btCollisionConfiguration* configuration);

  void addCollisionObject(btCollisionObject* object, int group, int mask) override;
  void removeCollisionObject(btCollisionObject* object) override;
  void addRigidBody(btRigidBody* body) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void removeRigidBody(btRigidBody* body) override;
  void updateAabbs() override;

 protected:
  void saveKinematicState(btScalar timeStep) override;

 private:
  friend class CityIslands;
  const std::vector<btCollisionObject*>& NotStatic();
  void MarkListStale();

  std::vector<btCollisionObject*> notStatic_;  // in the order of m_collisionObjects
  bool listStale_ = true;
  bool wholeIslandWalkDue_ = true;
};

}  // namespace curbside::detail
