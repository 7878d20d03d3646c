#include "engine/physics/box_ray.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace curbside::detail {

namespace {

// Bullet's cast stops within a centimetre of a box; a box grown by more
// than that holds every point it may report.
constexpr btScalar kBulletReach = 0.05f;

struct SlabHit {
  btScalar fraction = 0;
  btVector3 normal{0, 0, 0};  // in the box's axes
};

// Where the whole line through `from` and `to` (fractions along it) is
// inside a box centred on the origin, in the box's axes.
struct SlabSpan {
  btScalar enter = -BT_LARGE_FLOAT;
  btScalar leave = BT_LARGE_FLOAT;
  int enterAxis = -1;  // none while the line runs along every face it is inside of
  btScalar enterSign = 0;
};

std::optional<SlabSpan> SpanInBox(const btVector3& from, const btVector3& to,
                                  const btVector3& half) {
  const btVector3 delta = to - from;
  SlabSpan span;
  for (int axis = 0; axis < 3; ++axis) {
    if (delta[axis] == 0) {
      if (from[axis] < -half[axis] || from[axis] > half[axis]) return std::nullopt;
      continue;
    }
    btScalar near = (-half[axis] - from[axis]) / delta[axis];
    btScalar far = (half[axis] - from[axis]) / delta[axis];
    btScalar sign = -1;  // entering through the face on the negative side
    if (near > far) {
      std::swap(near, far);
      sign = 1;
    }
    if (near > span.enter) {
      span.enter = near;
      span.enterAxis = axis;
      span.enterSign = sign;
    }
    span.leave = std::min(span.leave, far);
    if (span.enter > span.leave) return std::nullopt;
  }
  return span;
}

std::optional<SlabHit> EnterBox(const btVector3& from, const btVector3& to, const btVector3& half) {
  const auto span = SpanInBox(from, to, half);
  // Starting inside (or behind) the box, or stopping short of it, is no hit.
  if (!span || span->enterAxis < 0 || span->enter < 0 || span->enter > 1) return std::nullopt;
  SlabHit hit;
  hit.fraction = span->enter;
  hit.normal[span->enterAxis] = span->enterSign;
  return hit;
}

// False only when the segment meets no point of the grown box before `closest`.
bool MayMeetBefore(const btVector3& from, const btVector3& to, const btTransform& place,
                   const btBoxShape& box, btScalar closest) {
  const btTransform toBox = place.inverse();
  const btVector3 grown = box.getHalfExtentsWithMargin() + btVector3(1, 1, 1) * kBulletReach;
  const auto span = SpanInBox(toBox * from, toBox * to, grown);
  if (!span || span->leave < 0) return false;
  const btScalar first = std::max(span->enter, btScalar(0));
  return first <= 1 && first < closest;
}

std::optional<SlabHit> RayAgainstBox(const btVector3& from, const btVector3& to,
                                     const btTransform& place, const btBoxShape& box,
                                     btVector3& worldNormal) {
  const btTransform toBox = place.inverse();
  const auto hit = EnterBox(toBox * from, toBox * to, box.getHalfExtentsWithMargin());
  if (hit) worldNormal = place.getBasis() * hit->normal;
  return hit;
}

// Offers each box's hit to the callback as Bullet would: a plain box with no
// shape details, a compound's child with its index.
void TestObject(const btVector3& from, const btVector3& to, const btCollisionObject& object,
                btCollisionWorld::RayResultCallback& callback) {
  const btCollisionShape* shape = object.getCollisionShape();
  const btTransform& place = object.getWorldTransform();
  btVector3 normal;
  if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    const auto hit = RayAgainstBox(from, to, place, *static_cast<const btBoxShape*>(shape), normal);
    if (!hit || hit->fraction >= callback.m_closestHitFraction) return;
    btCollisionWorld::LocalRayResult result(&object, nullptr, normal, hit->fraction);
    callback.addSingleResult(result, true);
    return;
  }
  const auto* compound = static_cast<const btCompoundShape*>(shape);
  for (int child = 0; child < compound->getNumChildShapes(); ++child) {
    const auto* box = static_cast<const btBoxShape*>(compound->getChildShape(child));
    const btTransform childPlace = place * compound->getChildTransform(child);
    const auto hit = RayAgainstBox(from, to, childPlace, *box, normal);
    if (!hit || hit->fraction >= callback.m_closestHitFraction) continue;
    btCollisionWorld::LocalShapeInfo info{-1, child};
    btCollisionWorld::LocalRayResult result(&object, &info, normal, hit->fraction);
    callback.addSingleResult(result, true);
  }
}

bool AllBoxes(const btCollisionShape& shape) {
  if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) return true;
  if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
  const auto& compound = static_cast<const btCompoundShape&>(shape);
  for (int child = 0; child < compound.getNumChildShapes(); ++child) {
    if (compound.getChildShape(child)->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
  }
  return true;
}

enum class BoxAnswer { Slab, BulletUnlessMissed };

// Set up as Bullet's own ray callback sets up the broadphase walk.
class BoxRayWalk final : public btBroadphaseRayCallback {
 public:
  BoxRayWalk(const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& callback, BoxAnswer answer)
      : from_(from), to_(to), callback_(callback), answer_(answer) {
    btVector3 direction = to - from;
    direction.normalize();
    for (int axis = 0; axis < 3; ++axis) {
      m_rayDirectionInverse[axis] =
          direction[axis] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[axis];
      m_signs[axis] = m_rayDirectionInverse[axis] < 0 ? 1 : 0;
    }
    m_lambda_max = direction.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (callback_.m_closestHitFraction == btScalar(0)) return false;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!callback_.needsCollision(object->getBroadphaseHandle())) return true;
    const btCollisionShape& shape = *object->getCollisionShape();
    if (answer_ == BoxAnswer::Slab && AllBoxes(shape)) {
      TestObject(from_, to_, *object, callback_);
    } else if (answer_ == BoxAnswer::Slab || shape.getShapeType() != BOX_SHAPE_PROXYTYPE ||
               MayMeetBefore(from_, to_, object->getWorldTransform(),
                             static_cast<const btBoxShape&>(shape),
                             callback_.m_closestHitFraction)) {
      AskBullet(*object);
    }
    return true;
  }

 private:
  void AskBullet(btCollisionObject& object) {
    btTransform fromPlace = btTransform::getIdentity();
    btTransform toPlace = btTransform::getIdentity();
    fromPlace.setOrigin(from_);
    toPlace.setOrigin(to_);
    btCollisionWorld::rayTestSingle(fromPlace, toPlace, &object, object.getCollisionShape(),
                                    object.getWorldTransform(), callback_);
  }

  btVector3 from_;
  btVector3 to_;
  btCollisionWorld::RayResultCallback& callback_;
  BoxAnswer answer_;
};

}  // namespace

void RayTestBoxes(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                  btCollisionWorld::RayResultCallback& callback) {
  BoxRayWalk walk(from, to, callback, BoxAnswer::Slab);
  world.getBroadphase()->rayTest(from, to, walk);
}

void RayTestSkippingMisses(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                           btCollisionWorld::RayResultCallback& callback) {
  BoxRayWalk walk(from, to, callback, BoxAnswer::BulletUnlessMissed);
  world.getBroadphase()->rayTest(from, to, walk);
}

}  // namespace curbside::detail
