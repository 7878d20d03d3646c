// Colliders join the physics world while they are enabled on an active object.
#include "engine/physics/physics_world.h"

namespace curbside {

using detail::PhysicsWorld;

namespace {
// Up to 100 km a side: larger boxes overflow the broadphase's bounds.
constexpr Limits kSize{0.0f, 1e5f};
}  // namespace

CURBSIDE_REGISTER_COMPONENT(
    BoxCollider, Field<BoxCollider>("size", &BoxCollider::size, &BoxCollider::SetSize, kSize),
    Field<BoxCollider>("center", &BoxCollider::center, &BoxCollider::SetCenter),
    Field<BoxCollider>("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger))

Collider::Collider() : state_(std::make_unique<detail::ColliderState>()) {}

Collider::~Collider() = default;

BoxCollider::~BoxCollider() {
  // Normally OnDisable has taken it out already; this covers objects that
  // were never torn down.
  if (PhysicsWorld::Alive()) PhysicsWorld::Get().Remove(this);
}

void Collider::OnEnable() {
  PhysicsWorld::Get().Add(this);
}

void Collider::OnDisable() {
  PhysicsWorld::Get().Remove(this);
}

void Collider::SetIsTrigger(bool value) {
  isTrigger_ = value;
  SettingsChanged();
}

void BoxCollider::SetSize(const glm::vec3& value) {
  size_ = value;
  SettingsChanged();
}

void BoxCollider::SetCenter(const glm::vec3& value) {
  center_ = value;
  SettingsChanged();
}

void Collider::SettingsChanged() {
  if (state_->registered) PhysicsWorld::Get().SettingsChanged(static_cast<BoxCollider*>(this));
}

Rigidbody* Collider::attachedRigidbody() const {
  if (state_->registered) {
    PhysicsWorld::Get().EnsureBuilt();
    return state_->attached;
  }
  return GetComponentInParent<Rigidbody>();
}

}  // namespace curbside
