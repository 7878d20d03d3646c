// The city world steps exactly as Bullet's own world: the same scene in
// both, bodies added, taken out and put back between steps, ends with every
// body placed to the bit alike.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/city_world.h"

namespace curbside::detail {
namespace {

// Static boxes asleep as the engine keeps them, a dynamic box falling onto
// them and a kinematic box sweeping through.
template <class World>
class Scene {
 public:
  // Both worlds are filled by this same code in the same order. The order in which bodies are
  // added can affect the order contacts are solved in, and the results are compared without
  // tolerance.
  Scene()
      : dispatcher_(&configuration_),
        world_(&dispatcher_, &broadphase_, &solver_, &configuration_),
        box_(btVector3(0.5f, 0.5f, 0.5f)) {
    // Bullet then refreshes the bounding boxes of active objects only, so the sleeping ground is
    // passed over in each step.
    world_.setForceUpdateAllAabbs(false);
    // Twenty boxes one unit wide, centred from x = -10 to 9, form an unbroken floor with its top
    // at y = 0.5.
    for (int i = 0; i < 20; ++i) {
      statics_.push_back(std::make_unique<btCollisionObject>());
      btCollisionObject& ground = *statics_.back();
      ground.setCollisionShape(&box_);
      ground.setWorldTransform(
          btTransform(btQuaternion::getIdentity(), btVector3(i - 10.0f, 0, 0)));
      ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      // The exclusive or takes the static bit out of the mask, so ground boxes are not paired with
      // each other.
      world_.addCollisionObject(&ground, btBroadphaseProxy::StaticFilter,
                                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
      ground.forceActivationState(ISLAND_SLEEPING);
    }
    // At x = 0.2 the box covers -0.3 to 0.7 and so lands across two ground boxes.
    falling_ = Body(1.0f, {0.2f, 3, 0});
    sweeper_ = Body(0.0f, {-8, 1, 0});
    sweeper_->setCollisionFlags(sweeper_->getCollisionFlags() |
                                btCollisionObject::CF_KINEMATIC_OBJECT);
    // It is moved by hand and must not fall asleep, or its bounding box would stop following it.
    sweeper_->setActivationState(DISABLE_DEACTIVATION);
    world_.addRigidBody(falling_.get());
    world_.addRigidBody(sweeper_.get());
  }

  void Step(int step) {
    btTransform place = sweeper_->getWorldTransform();
    // From x = -8 the sweeper reaches the falling box, one unit of centre distance away, after
    // about 72 steps, well after that box is back in the world.
    place.getOrigin() += btVector3(0.1f, 0, 0);
    sweeper_->setWorldTransform(place);
    // Out for steps 30 to 39, the box hangs still for ten steps and then falls on, which covers
    // removal and return in mid-motion.
    if (step == 30) world_.removeRigidBody(falling_.get());
    if (step == 40) world_.addRigidBody(falling_.get());
    // The time passed equals the fixed step, so each call runs one step of 0.02 s.
    world_.stepSimulation(0.02f, 1, 0.02f);
  }

  btTransform Place(bool sweeper) const {
    return (sweeper ? sweeper_ : falling_)->getWorldTransform();
  }

 private:
  std::unique_ptr<btRigidBody> Body(float mass, const btVector3& at) {
    btVector3 inertia(0, 0, 0);
    // A mass of zero keeps the inertia at zero, which Bullet takes as a body that forces do not
    // move.
    if (mass > 0) box_.calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &box_, inertia);
    info.m_startWorldTransform.setOrigin(at);
    return std::make_unique<btRigidBody>(info);
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  World world_;
  btBoxShape box_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::unique_ptr<btRigidBody> falling_;
  std::unique_ptr<btRigidBody> sweeper_;
};

TEST(CityWorld, StepsExactlyAsBulletsWorld) {
  Scene<btDiscreteDynamicsWorld> bullet;
  Scene<CityWorld> city;
  for (int step = 0; step < 120; ++step) {
    bullet.Step(step);
    city.Step(step);
  }
  for (bool sweeper : {false, true}) {
    EXPECT_EQ(city.Place(sweeper).getOrigin(), bullet.Place(sweeper).getOrigin()) << sweeper;
    EXPECT_EQ(city.Place(sweeper).getRotation(), bullet.Place(sweeper).getRotation()) << sweeper;
  }
  // Two worlds in which nothing moved would agree as well. At rest the centre lies near y = 1, the
  // ground's top at 0.5 plus half a box, down from 3.
  EXPECT_LT(bullet.Place(false).getOrigin().y(), 1.1f) << "the box came to rest on the ground";
}

}  // namespace
}  // namespace curbside::detail
