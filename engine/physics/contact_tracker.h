// Exact enter events from Bullet's contact manifolds: after each step the
// pairs of colliders that touch are compared with those of the previous
// step. A pair starts touching when a contact point penetrates and keeps
// touching while its manifold holds any point, so a body resting on the
// edge of contact does not flicker in and out.
#pragma once

#include <btBulletCollisionCommon.h>

#include <utility>
#include <vector>

#include "platform/engine/physics.h"

namespace curbside::detail {

class ContactTracker {
 public:
  // One side of a pair that began touching: what it learns of the other.
  struct Side {
    Ref<BoxCollider> self;
    Collision collision;
  };
  struct Enter {
    bool trigger = false;
    Side a;
    Side b;
  };

  // Scans the manifolds after a step; returns the pairs that began touching,
  // in a stable order (the order in which their colliders joined the world).
  std::vector<Enter> Update(btDispatcher& dispatcher);
  // A collider leaves the world: its pairs end, and a later return enters again.
  void Forget(const Collider* collider);

 private:
  using Key = std::pair<long long, long long>;  // the colliders' serials, smaller first
  struct Touch {
    Key key;
    BoxCollider* first = nullptr;
    BoxCollider* second = nullptr;
    bool penetrating = false;
  };
  static Key KeyOf(const Collider* a, const Collider* b);
  void Gather(btDispatcher& dispatcher);
  bool WasTouching(const Key& key) const;
  static Enter MakeEnter(const Touch& pair, btDispatcher& dispatcher);

  std::vector<Touch> touches_;  // this step's, merged by key; kept to reuse its memory
  std::vector<Key> touching_;   // sorted
  std::vector<Key> touchingNow_;
};

}  // namespace curbside::detail
