// The rigid-body component: settings live in its fields, the motion in Bullet.
#include <array>

#include "engine/core/enum_codec.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"

namespace curbside {

using detail::PhysicsWorld;

namespace {
// FieldCodec's Read and Write share this table, so changing an entry changes both the text written
// to JSON and the text accepted from it.
constexpr std::array<const char*, 2> kConstraintNames = {"None", "FreezeAll"};
// From a gram to a thousand tonnes: Bullet divides by the mass, and a body
// lighter or heavier than these is thrown about by any contact.
constexpr Limits kMass{0.001f, 1e6f};
// Drag slows a body down; below 0 it would speed it up.
constexpr Limits kDrag{0.0f, 1e6f};

// Null for a kinematic body and for one that is not in the Bullet world, so callers need one test
// for both. It reads the component's own field, so a change of isKinematic counts here at once,
// before a sync hands it to Bullet.
btRigidBody* MovingBody(const Rigidbody* body) {
  if (body->isKinematic) return nullptr;
  return PhysicsWorld::Get().BodyOf(body);
}
}  // namespace

CURBSIDE_REGISTER_COMPONENT(Rigidbody, Field("mass", &Rigidbody::mass, kMass),
                            Field("drag", &Rigidbody::drag, kDrag),
                            Field("angularDrag", &Rigidbody::angularDrag, kDrag),
                            Field("useGravity", &Rigidbody::useGravity),
                            Field("isKinematic", &Rigidbody::isKinematic),
                            Field("constraints", &Rigidbody::constraints))

void FieldCodec<RigidbodyConstraints>::Read(RigidbodyConstraints& out, const nlohmann::json& value,
                                            FieldReadContext&) {
  out = detail::ReadEnumName<RigidbodyConstraints>(kConstraintNames, value);
}

void FieldCodec<RigidbodyConstraints>::Write(RigidbodyConstraints value, nlohmann::json& out) {
  out = detail::WriteEnumName(kConstraintNames, value);
}

Rigidbody::Rigidbody() : state_(std::make_unique<detail::BodyState>()) {}

// Leaves the world before state_ frees the Bullet body. At exit the service may already be gone;
// Get() is then not touched, and the body goes with state_ alone.
Rigidbody::~Rigidbody() {
  if (PhysicsWorld::Alive()) PhysicsWorld::Get().Remove(this);
}

void Rigidbody::OnEnable() {
  PhysicsWorld::Get().Add(this);
}

void Rigidbody::OnDisable() {
  PhysicsWorld::Get().Remove(this);
}

// Bullet holds the current value while the body is in its world; outside it, callers read what
// waits in pendingVelocity.
glm::vec3 Rigidbody::velocity() const {
  return state_->inWorld ? detail::ToGlm(state_->body->getLinearVelocity())
                         : state_->pendingVelocity;
}

void Rigidbody::SetVelocity(const glm::vec3& value) {
  if (btRigidBody* body = MovingBody(this)) {
    // Bullet's setter does not apply the linear factor by itself, so it is multiplied in here: an
    // axis with factor 0 stays still.
    body->setLinearVelocity(detail::ToBullet(value) * body->getLinearFactor());
    // Bullet does not move a sleeping body, so without this the new velocity would have no effect
    // until something else woke it.
    body->activate(true);
  } else if (!isKinematic) {
    // Reached by a dynamic body outside the Bullet world; for a kinematic one the call does
    // nothing.
    state_->pendingVelocity = value;
  }
}

glm::vec3 Rigidbody::angularVelocity() const {
  return state_->inWorld ? detail::ToGlm(state_->body->getAngularVelocity())
                         : state_->pendingAngularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& value) {
  if (btRigidBody* body = MovingBody(this)) {
    body->setAngularVelocity(detail::ToBullet(value) * body->getAngularFactor());
    body->activate(true);
  } else if (!isKinematic) {
    state_->pendingAngularVelocity = value;
  }
}

glm::vec3 Rigidbody::position() const {
  return transform->position();
}

glm::quat Rigidbody::rotation() const {
  return transform->rotation();
}

// Moves the transform, so position() reflects it at once; the Bullet body follows at the next
// SyncTransforms().
void Rigidbody::MovePosition(const glm::vec3& value) {
  transform->SetPosition(value);
}

void Rigidbody::MoveRotation(const glm::quat& value) {
  transform->SetRotation(value);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  btRigidBody* body = MovingBody(this);
  if (!body) return;
  const btVector3 value = detail::ToBullet(force);
  switch (mode) {
    case ForceMode::Force:
      body->applyCentralForce(value);
      break;
    case ForceMode::Acceleration:
      // Force is mass times acceleration: at mass 4 the inverse is 0.25, so an acceleration of 2
      // becomes a force of 8.
      body->applyCentralForce(value / body->getInvMass());
      break;
    case ForceMode::Impulse:
      body->applyCentralImpulse(value);
      break;
    case ForceMode::VelocityChange:
      // The mass plays no part here, and the factor is again applied by hand.
      body->setLinearVelocity(body->getLinearVelocity() + value * body->getLinearFactor());
      break;
  }
  body->activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  btRigidBody* body = MovingBody(this);
  if (!body) return;
  const btVector3 value = detail::ToBullet(torque);
  switch (mode) {
    case ForceMode::Force:
      body->applyTorque(value);
      break;
    case ForceMode::Acceleration:
      // Bullet keeps the inverse inertia; inverting it back gives the inertia in world axes, which
      // takes the place of the mass in AddForce.
      body->applyTorque(body->getInvInertiaTensorWorld().inverse() * value);
      break;
    case ForceMode::Impulse:
      body->applyTorqueImpulse(value);
      break;
    case ForceMode::VelocityChange:
      body->setAngularVelocity(body->getAngularVelocity() + value * body->getAngularFactor());
      break;
  }
  body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  return state_->inWorld && state_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
  if (btRigidBody* body = MovingBody(this)) body->activate(true);
}

void Rigidbody::Sleep() {
  if (btRigidBody* body = MovingBody(this)) {
    // The velocities are cleared first, so that the body does not resume its old motion when it is
    // woken.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
  }
}

}  // namespace curbside
