/*
 * Turns the contact points that Bullet leaves after a step into events for collider pairs that
 * have just begun to touch. Update gathers the points into one sorted entry per pair, compares
 * each entry with the keys kept from the previous call, and builds a two-sided Enter for the new
 * pairs worth reporting. The kept keys must stay sorted, because the lookup is a binary search.
 * Call Update once after each step: a pair missing from one call counts as ended.
 */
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
  if (a->isTrigger() || b->isTrigger()) return bodyA || bodyB;
  return IsMoving(bodyA) || IsMoving(bodyB);
}

glm::vec3 VelocityOf(const Rigidbody* body) {
  return body ? body->velocity() : glm::vec3(0.0f);
}

// The relative velocity is the other side's minus this side's, with zero for a side without a
// body: 3 against 5 along one axis gives -2.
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

// The key is the same whichever way round the colliders come: serials 7 and 3 give (3, 7) both
// times.
ContactTracker::Key ContactTracker::KeyOf(const Collider* a, const Collider* b) {
  const long long serialA = PhysicsWorld::StateOf(*a).serial;
  const long long serialB = PhysicsWorld::StateOf(*b).serial;
  return {std::min(serialA, serialB), std::max(serialA, serialB)};
}

namespace {

// Every contact point of the step with the two colliders it joins (either
// may be null for a body that owns no collider at the point's index).
template <class Visit>
void ForEachContactPoint(btDispatcher& dispatcher, const Visit& visit) {
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    const auto* ownerA = static_cast<const PhysicsOwner*>(manifold->getBody0()->getUserPointer());
    const auto* ownerB = static_cast<const PhysicsOwner*>(manifold->getBody1()->getUserPointer());
    if (!ownerA || !ownerB) continue;
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      visit(ownerA->ColliderAt(point.m_index0), ownerB->ColliderAt(point.m_index1), point);
    }
  }
}

}  // namespace

void ContactTracker::Gather(btDispatcher& dispatcher) {
  touches_.clear();
  ForEachContactPoint(
      dispatcher, [this](BoxCollider* a, BoxCollider* b, const btManifoldPoint& point) {
        // ColliderAt gives null for a body without solid colliders and for a compound slot whose
        // collider was removed.
        if (!a || !b || a == b) return;
        const Key key = KeyOf(a, b);
        // Bullet's order of the two bodies says nothing about serials, so the colliders are
        // swapped here to match the key.
        const bool aFirst = PhysicsWorld::StateOf(*a).serial == key.first;
        touches_.push_back({key, aFirst ? a : b, aFirst ? b : a, point.getDistance() < 0.0f});
      });
  std::sort(touches_.begin(), touches_.end(),
            [](const Touch& x, const Touch& y) { return x.key < y.key; });
  // One pair may have several manifolds (a compound meets a box child by child).
  std::size_t kept = 0;
  for (const Touch& touch : touches_) {
    // Equal keys are neighbours after the sort, so the list is packed in place, and the write
    // position never passes the read position. Keys (1,4), (1,4), (2,3) become two entries, the
    // first penetrating if either of its parts was.
    if (kept > 0 && touches_[kept - 1].key == touch.key) {
      touches_[kept - 1].penetrating = touches_[kept - 1].penetrating || touch.penetrating;
    } else {
      touches_[kept++] = touch;
    }
  }
  touches_.resize(kept);
}

bool ContactTracker::WasTouching(const Key& key) const {
  return std::binary_search(touching_.begin(), touching_.end(), key);
}

ContactTracker::Enter ContactTracker::MakeEnter(const Touch& pair, btDispatcher& dispatcher) {
  Enter enter;
  enter.trigger = pair.first->isTrigger() || pair.second->isTrigger();
  enter.a.self = pair.first;
  enter.a.collision = Describe(pair.second, pair.first);
  enter.b.self = pair.second;
  enter.b.collision = Describe(pair.first, pair.second);
  ForEachContactPoint(
      dispatcher, [&](const BoxCollider* a, const BoxCollider* b, const btManifoldPoint& point) {
        // A manifold may hold the pair in either order, so both are accepted and the normal is
        // flipped for the reversed one. Each side's contacts then carry a normal pointing toward
        // that side.
        const bool forward = a == pair.first && b == pair.second;
        if (!forward && !(a == pair.second && b == pair.first)) return;
        // Bullet's normal points from body 1 toward body 0.
        const glm::vec3 towardA = ToGlm(point.m_normalWorldOnB);
        const glm::vec3 towardFirst = forward ? towardA : -towardA;
        const glm::vec3 where = ToGlm(point.getPositionWorldOnB());
        enter.a.collision.contacts.push_back({where, towardFirst, point.getDistance()});
        enter.b.collision.contacts.push_back({where, -towardFirst, point.getDistance()});
      });
  return enter;
}

std::vector<ContactTracker::Enter> ContactTracker::Update(btDispatcher& dispatcher) {
  Gather(dispatcher);
  std::vector<Enter> entered;
  touchingNow_.clear();
  for (const Touch& pair : touches_) {
    const bool wasTouching = WasTouching(pair.key);
    // A point at distance 0.01 keeps an old pair alive but cannot start a new one.
    if (!pair.penetrating && !wasTouching) continue;
    // Pairs that are not reportable are remembered too, so whether an event is sent is settled on
    // the step in which the touch began.
    touchingNow_.push_back(pair.key);
    if (!wasTouching && Reportable(pair.first, pair.second)) {
      entered.push_back(MakeEnter(pair, dispatcher));
    }
  }
  // The new keys were appended in the order of touches_, so they are already sorted for the next
  // WasTouching.
  std::swap(touching_, touchingNow_);
  return entered;
}

void ContactTracker::Forget(const Collider* collider) {
  const long long serial = PhysicsWorld::StateOf(*collider).serial;
  // Erasing keeps the remaining keys in order, as the binary search needs.
  std::erase_if(touching_,
                [serial](const Key& key) { return key.first == serial || key.second == serial; });
}

}  // namespace curbside::detail
