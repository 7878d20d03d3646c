#include "engine/physics/city_world.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <new>

namespace curbside::detail {

namespace {

// A collider of its own that is static sleeps from the moment it joins
// (PhysicsWorld::MakeOwnObject), and nothing wakes a static object.
bool StaticCollider(const btCollisionObject& object) {
  return !btRigidBody::upcast(&object) && object.isStaticObject();
}

}  // namespace

// Bullet's island walks with its static-island optimisation: only objects
// that are neither static nor kinematic get union-find elements, in the
// order of the world's array. A static collider ends every walk tagged -1,
// companion -2 and hit fraction 1, which is where the last walk left it.
class CityIslands final : public btSimulationIslandManager {
 public:
  explicit CityIslands(CityWorld& world) : world_(world) {}

  void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
    wholeWalk_ = world_.wholeIslandWalkDue_;
    if (wholeWalk_) {
      btSimulationIslandManager::updateActivationState(world, dispatcher);
      return;
    }
    int index = 0;
    for (btCollisionObject* object : world_.NotStatic()) {
      if (!object->isStaticOrKinematicObject()) object->setIslandTag(index++);
      object->setCompanionId(-1);
      object->setHitFraction(btScalar(1));
    }
    initUnionFind(index);
    findUnions(dispatcher, world);
  }

  void storeIslandActivationState(btCollisionWorld* world) override {
    if (wholeWalk_) {
      btSimulationIslandManager::storeIslandActivationState(world);
      world_.wholeIslandWalkDue_ = false;
      return;
    }
    int index = 0;
    for (btCollisionObject* object : world_.NotStatic()) {
      if (object->isStaticOrKinematicObject()) {
        object->setIslandTag(-1);
        object->setCompanionId(-2);
        continue;
      }
      object->setIslandTag(getUnionFind().find(index));
      getUnionFind().getElement(index).m_sz = object->getWorldArrayIndex();
      object->setCompanionId(-1);
      ++index;
    }
  }

 private:
  CityWorld& world_;
  bool wholeWalk_ = true;
};

// Bullet frees its island manager itself, as it allocated it.
CityWorld::CityWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                     btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
  m_islandManager->~btSimulationIslandManager();
  btAlignedFree(m_islandManager);
  m_islandManager = new (btAlignedAlloc(sizeof(CityIslands), 16)) CityIslands(*this);
  m_ownsIslandManager = true;
}

void CityWorld::MarkListStale() {
  listStale_ = true;
  wholeIslandWalkDue_ = true;
}

void CityWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
  btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
  MarkListStale();
}

void CityWorld::removeCollisionObject(btCollisionObject* object) {
  btDiscreteDynamicsWorld::removeCollisionObject(object);
  MarkListStale();
}

void CityWorld::addRigidBody(btRigidBody* body) {
  btDiscreteDynamicsWorld::addRigidBody(body);
  MarkListStale();
}

void CityWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
  MarkListStale();
}

void CityWorld::removeRigidBody(btRigidBody* body) {
  btDiscreteDynamicsWorld::removeRigidBody(body);
  MarkListStale();
}

const std::vector<btCollisionObject*>& CityWorld::NotStatic() {
  if (!listStale_) return notStatic_;
  listStale_ = false;
  notStatic_.clear();
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    if (!StaticCollider(*m_collisionObjects[i])) notStatic_.push_back(m_collisionObjects[i]);
  }
  return notStatic_;
}

// As Bullet's: only awake objects' bounds, unless every one is asked for.
void CityWorld::updateAabbs() {
  if (m_forceUpdateAllAabbs) {
    btDiscreteDynamicsWorld::updateAabbs();
    return;
  }
  for (btCollisionObject* object : NotStatic()) {
    if (object->isActive()) updateSingleAabb(object);
  }
}

// As Bullet's: awake kinematic bodies keep their placement for the next
// step's velocities.
void CityWorld::saveKinematicState(btScalar timeStep) {
  for (btCollisionObject* object : NotStatic()) {
    btRigidBody* body = btRigidBody::upcast(object);
    if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) {
      body->saveKinematicState(timeStep);
    }
  }
}

}  // namespace curbside::detail
