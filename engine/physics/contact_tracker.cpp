#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_world.h"

namespace curbside::detail {

namespace {

Rigidbody* AttachedOf(const Collider* collider) {
  return PhysicsWorld::StateOf(*collider).attached;
}

bool IsMoving(const Rigidbody* body) {
  return body && !body->isKinematic;
}

// Trigger events need a rigid body on one side, collision events a body
// that the simulation moves; a body's own colliders never meet each other.
bool Reportable(const BoxCollider* a, const BoxCollider* b) {
  Rigidbody* bodyA = AttachedOf(a);
  Rigidbody* bodyB = AttachedOf(b);
  if (bodyA && bodyA == bodyB) return false;
  if (a->isTrigger || b->isTrigger) return bodyA || bodyB;
  return IsMoving(bodyA) || IsMoving(bodyB);
}

glm::vec3 VelocityOf(const Rigidbody* body) {
  return body ? body->velocity() : glm::vec3(0.0f);
}

Collision Describe(BoxCollider* other, const BoxCollider* self) {
  Collision collision;
  collision.collider = other;
  collision.rigidbody = AttachedOf(other);
  collision.gameObject = collision.rigidbody ? collision.rigidbody->gameObject : other->gameObject;
  collision.transform = collision.gameObject->transform;
  collision.relativeVelocity = VelocityOf(collision.rigidbody) - VelocityOf(AttachedOf(self));
  return collision;
}

}  // namespace

ContactTracker::Key ContactTracker::KeyOf(const Collider* a, const Collider* b) {
  const long long serialA = PhysicsWorld::StateOf(*a).serial;
  const long long serialB = PhysicsWorld::StateOf(*b).serial;
  return {std::min(serialA, serialB), std::max(serialA, serialB)};
}

std::map<ContactTracker::Key, ContactTracker::Gathered> ContactTracker::Gather(
    btDispatcher& dispatcher) const {
  std::map<Key, Gathered> pairs;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    const auto* ownerA = static_cast<const PhysicsOwner*>(manifold->getBody0()->getUserPointer());
    const auto* ownerB = static_cast<const PhysicsOwner*>(manifold->getBody1()->getUserPointer());
    if (!ownerA || !ownerB) continue;
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      BoxCollider* a = ownerA->ColliderAt(point.m_index0);
      BoxCollider* b = ownerB->ColliderAt(point.m_index1);
      if (!a || !b || a == b) continue;
      const Key key = KeyOf(a, b);
      Gathered& pair = pairs[key];
      const bool aFirst = PhysicsWorld::StateOf(*a).serial == key.first;
      pair.first = aFirst ? a : b;
      pair.second = aFirst ? b : a;
      pair.penetrating = pair.penetrating || point.getDistance() < 0.0f;
      // Bullet's normal points from body 1 toward body 0.
      const glm::vec3 normalTowardA = ToGlm(point.m_normalWorldOnB);
      pair.contactsOfFirst.push_back({ToGlm(point.getPositionWorldOnB()),
                                      aFirst ? normalTowardA : -normalTowardA,
                                      point.getDistance()});
    }
  }
  return pairs;
}

ContactTracker::Enter ContactTracker::MakeEnter(const Gathered& pair) {
  Enter enter;
  enter.trigger = pair.first->isTrigger || pair.second->isTrigger;
  enter.a.self = pair.first;
  enter.a.collision = Describe(pair.second, pair.first);
  enter.a.collision.contacts = pair.contactsOfFirst;
  enter.b.self = pair.second;
  enter.b.collision = Describe(pair.first, pair.second);
  for (ContactPoint contact : pair.contactsOfFirst) {
    contact.normal = -contact.normal;
    enter.b.collision.contacts.push_back(contact);
  }
  return enter;
}

std::vector<ContactTracker::Enter> ContactTracker::Update(btDispatcher& dispatcher) {
  std::vector<Enter> entered;
  std::set<Key> touchingNow;
  for (const auto& [key, pair] : Gather(dispatcher)) {
    const bool wasTouching = touching_.count(key) > 0;
    if (!pair.penetrating && !wasTouching) continue;
    touchingNow.insert(key);
    if (!wasTouching && Reportable(pair.first, pair.second)) entered.push_back(MakeEnter(pair));
  }
  touching_ = std::move(touchingNow);
  return entered;
}

void ContactTracker::Forget(const Collider* collider) {
  const long long serial = PhysicsWorld::StateOf(*collider).serial;
  std::erase_if(touching_,
                [serial](const Key& key) { return key.first == serial || key.second == serial; });
}

}  // namespace curbside::detail
