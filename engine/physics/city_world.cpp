#include "engine/physics/city_world.h"

namespace curbside::detail {

namespace {

// A collider of its own that is static sleeps from the moment it joins
// (PhysicsWorld::MakeOwnObject), and nothing wakes a static object.
bool StaticCollider(const btCollisionObject& object) {
  return !btRigidBody::upcast(&object) && object.isStaticObject();
}

}  // namespace

void CityWorld::addCollisionObject(btCollisionObject* object, int group, int mask) {
  btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
  listStale_ = true;
}

void CityWorld::removeCollisionObject(btCollisionObject* object) {
  btDiscreteDynamicsWorld::removeCollisionObject(object);
  listStale_ = true;
}

void CityWorld::addRigidBody(btRigidBody* body) {
  btDiscreteDynamicsWorld::addRigidBody(body);
  listStale_ = true;
}

void CityWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
  listStale_ = true;
}

void CityWorld::removeRigidBody(btRigidBody* body) {
  btDiscreteDynamicsWorld::removeRigidBody(body);
  listStale_ = true;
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
