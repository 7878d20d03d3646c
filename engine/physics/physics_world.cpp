/*
 * Keeps a Bullet world in step with the scene's rigid bodies and box colliders, runs its steps and
 * answers rays. Solid colliders under a registered body become child boxes of that body's
 * compound, while triggers and colliders without a body get collision objects of their own.
 * Additions and moves are first noted, through a queue of colliders and stale flags, and
 * SyncTransforms applies them before a step or a ray. Simulate then steps Bullet, and WriteBack
 * copies the simulated bodies' placements to their transforms. DispatchContacts reads the contacts
 * that the step left behind, so it belongs after Simulate.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/service.h"
#include "engine/core/world.h"
#include "engine/physics/box_ray.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/city_world.h"
#include "platform/engine/time.h"

namespace curbside::detail {

namespace {

bool alive = false;

constexpr float kGravity = -9.81f;
constexpr float kSmallestHalfExtent = 0.001f;

// The scale is read as the lengths of the matrix columns, so the sign of a mirrored axis is lost:
// a column (-2, 0, 0) gives 2.
glm::vec3 LossyScale(const glm::mat4& matrix) {
  return {glm::length(glm::vec3(matrix[0])), glm::length(glm::vec3(matrix[1])),
          glm::length(glm::vec3(matrix[2]))};
}

// Column lengths of a turning matrix differ in their last bits, so an exact comparison would
// rebuild shapes for mere rotation.
bool SameScale(const glm::vec3& a, const glm::vec3& b) {
  return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(1e-5f)));
}

// A size of 2 at scale 3 gives a half extent of 3. Negative sizes count by their magnitude, and a
// flat side is held at 0.001 so that the box keeps some thickness.
btVector3 HalfExtents(const BoxCollider& collider, const glm::vec3& scale) {
  return ToBullet(
      glm::max(0.5f * glm::abs(collider.size() * scale), glm::vec3(kSmallestHalfExtent)));
}

glm::mat4 LocalMatrix(const Transform& transform) {
  // This is translation times rotation times scale: scaling the columns of the rotation saves the
  // full matrix products.
  glm::mat4 matrix = glm::mat4_cast(transform.localRotation());
  matrix[0] *= transform.localScale().x;
  matrix[1] *= transform.localScale().y;
  matrix[2] *= transform.localScale().z;
  matrix[3] = glm::vec4(transform.localPosition(), 1.0f);
  return matrix;
}

// The object's place relative to an object above it, built from local
// values only, so that it compares exactly from one step to the next.
// Null when `above` is not above it any more.
std::optional<glm::mat4> LocalChain(const Transform* object, const Transform* above) {
  glm::mat4 chain(1.0f);
  for (const Transform* t = object; t; t = t->parent()) {
    // The matrix of `above` itself is left out, so moving or scaling the body does not alter the
    // chain. A collider on the body's own object gives the identity.
    if (t == above) return chain;
    chain = LocalMatrix(*t) * chain;
  }
  return std::nullopt;
}

// Bullet damps by (1 - d) per second; drag reads as a rate per fixed step.
float DampingFor(float drag) {
  // Bullet multiplies velocity by (1 - d) to the power of the step, so this d makes each fixed
  // step divide it by 1 + drag * step. With drag 1 and a step of 0.02, kept is 1.02 to the power
  // -50, about 0.37, and the damping about 0.63.
  const double step = Time::fixedDeltaTime();
  const double kept = std::pow(1.0 + std::max(0.0f, drag) * step, -1.0 / step);
  return static_cast<float>(std::clamp(1.0 - kept, 0.0, 1.0));
}

btTransform PlacementOf(const Transform& transform) {
  return ToBullet(transform.position(), transform.rotation());
}

// World placement of a box: the object's rotation, at its scaled centre.
btTransform BoxPlacement(const BoxCollider& collider) {
  const glm::vec3 center =
      collider.transform->localToWorldMatrix() * glm::vec4(collider.center(), 1);
  return ToBullet(center, collider.transform->rotation());
}

}  // namespace

BoxCollider* PhysicsOwner::ColliderAt(int index) const {
  if (colliders.empty()) return nullptr;
  // A collider that is not a compound reports no child index.
  if (index < 0 || index >= static_cast<int>(colliders.size())) return colliders.front();
  return colliders[static_cast<std::size_t>(index)];
}

PhysicsWorld& PhysicsWorld::Get() {
  return Service<PhysicsWorld>::Get();
}

bool PhysicsWorld::Alive() {
  return alive;
}

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<CityWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                         configuration_.get())) {
  world_->setGravity(btVector3(0.0f, kGravity, 0.0f));
  // Bullet now refreshes the bounds of active objects only, which is why PlaceBody and
  // PlaceCollider update the bounds of what they move.
  world_->setForceUpdateAllAabbs(false);
  alive = true;
}

PhysicsWorld::~PhysicsWorld() {
  // Whatever is still listed belongs to objects that were never torn down;
  // take it out of the Bullet world before the world goes.
  for (Rigidbody* body : bodies_) TakeOutBody(body);
  for (BoxCollider* collider : Colliders()) DropOwnObject(collider);
  for (const auto& [transform, colliders] : watched_) Unwatch(*const_cast<Transform*>(transform));
  alive = false;
}

void PhysicsWorld::SetGravity(const btVector3& gravity) {
  world_->setGravity(gravity);
  // Bullet's own setGravity passes over sleeping bodies, so each body that uses gravity is set and
  // woken here. The others keep their zero gravity.
  for (Rigidbody* body : bodies_) {
    BodyState& state = StateOf(*body);
    if (!state.body || !body->useGravity) continue;
    state.body->setGravity(gravity);
    state.body->activate(true);
  }
}

void PhysicsWorld::AddListener(StepListener* listener) {
  listeners_.push_back(listener);
}

void PhysicsWorld::RemoveListener(StepListener* listener) {
  std::erase(listeners_, listener);
}

// Membership.

void PhysicsWorld::Add(Rigidbody* body) {
  BodyState& state = StateOf(*body);
  if (state.registered) return;
  state.registered = true;
  state.shapeStale = true;
  bodies_.push_back(body);
  structureStale_ = true;
}

void PhysicsWorld::Remove(Rigidbody* body) {
  BodyState& state = StateOf(*body);
  if (!state.registered) return;
  state.registered = false;
  std::erase(bodies_, body);
  // This comes first so that the velocity is saved while the body is still in the world; a later
  // Add finds it in the pending fields.
  TakeOutBody(body);
  for (BoxCollider* collider : Colliders()) {
    ColliderState& member = StateOf(*collider);
    if (member.attached != body) continue;
    // Its colliders stay, as static ones or on a body further up.
    contacts_.Forget(collider);
    DropOwnObject(collider);
    // With neither a body nor an object of its own, the collider no longer passes the unchanged
    // test in Restructure, which then finds it a new place.
    member.attached = nullptr;
    member.member = false;
  }
  state.owner.colliders.clear();
  state.shapeStale = true;
  structureStale_ = true;
}

void PhysicsWorld::Add(Collider* collider) {
  // Each collider handed in must be a BoxCollider, since the cast is not checked.
  auto* box = static_cast<BoxCollider*>(collider);
  ColliderState& state = StateOf(*collider);
  if (state.registered) return;
  state.registered = true;
  // Serials are not reused, so a collider that leaves and returns sorts after those that stayed.
  state.serial = nextSerial_++;
  // These copies are what ApplyColliderSettings compares against, so the first sync sees no change
  // of settings.
  state.size = box->size();
  state.center = box->center();
  state.isTrigger = box->isTrigger();
  state.owner.colliders = {box};
  state.slot = colliders_.size();
  colliders_.push_back(box);
  WatchTransformOf(box);
  Queue(box);
  structureStale_ = true;
}

void PhysicsWorld::Remove(Collider* collider) {
  ColliderState& state = StateOf(*collider);
  if (!state.registered) return;
  auto* box = static_cast<BoxCollider*>(collider);
  state.registered = false;
  // The slot is emptied rather than closed up, so the other colliders' slots stay right until
  // Colliders() compacts the list.
  colliders_[state.slot] = nullptr;
  ++colliderHoles_;
  UnwatchTransformOf(box);
  if (state.queued) std::erase(changed_, box);
  state.queued = false;
  contacts_.Forget(collider);
  if (state.member) {
    // The compound keeps the box until its rebuild; nothing may name it meanwhile.
    BodyState& body = StateOf(*state.attached);
    // The entry becomes null instead of being erased, because positions in this list match the
    // compound's child indices. Erasing the second of three would make child 2 name the wrong
    // collider.
    std::replace(body.owner.colliders.begin(), body.owner.colliders.end(), box,
                 static_cast<BoxCollider*>(nullptr));
    body.shapeStale = true;
    structureStale_ = true;
  }
  DropOwnObject(box);
  state.attached = nullptr;
  state.member = false;
}

const std::vector<BoxCollider*>& PhysicsWorld::Colliders() {
  if (colliderHoles_ == 0) return colliders_;
  // Walks over the colliders go through this function, as colliders_ itself may hold nulls.
  // Compaction keeps the joining order and renumbers each slot, since Remove finds its entry by
  // slot.
  std::erase(colliders_, nullptr);
  for (std::size_t slot = 0; slot < colliders_.size(); ++slot)
    StateOf(*colliders_[slot]).slot = slot;
  colliderHoles_ = 0;
  return colliders_;
}

void PhysicsWorld::SettingsChanged(BoxCollider* collider) {
  Queue(collider);
}

// Change tracking: what a sync visits.

void PhysicsWorld::Queue(BoxCollider* collider) {
  // The queued flag mirrors presence in changed_, so a collider changed many times between syncs
  // is listed once.
  ColliderState& state = StateOf(*collider);
  if (state.queued) return;
  state.queued = true;
  changed_.push_back(collider);
}

void PhysicsWorld::WatchTransformOf(BoxCollider* collider) {
  Watch(*collider->transform);
  watched_[collider->transform].push_back(collider);
}

// The transform may be gone already (TransformGone then dropped its entry).
void PhysicsWorld::UnwatchTransformOf(BoxCollider* collider) {
  const auto found = watched_.find(collider->transform);
  if (found == watched_.end()) return;
  std::erase(found->second, collider);
  // Several colliders may share one transform, so the watch ends with the last of them.
  if (!found->second.empty()) return;
  Unwatch(*collider->transform);
  watched_.erase(found);
}

void PhysicsWorld::WorldPlacementChanged(Transform& transform) {
  const auto found = watched_.find(&transform);
  if (found == watched_.end()) return;
  for (BoxCollider* collider : found->second) Queue(collider);
}

void PhysicsWorld::TransformGone(Transform& transform) {
  const auto found = watched_.find(&transform);
  if (found == watched_.end()) return;
  for (BoxCollider* collider : found->second) {
    ColliderState& state = StateOf(*collider);
    // A collider left in the queue would make the next sync read a transform that is gone.
    if (state.queued) std::erase(changed_, collider);
    state.queued = false;
  }
  watched_.erase(found);
}

// Reading each transform's matrix re-arms it, so that its next change is
// heard of again.
void PhysicsWorld::SyncChangedColliders() {
  std::vector<BoxCollider*> changed;
  // The queue is taken over whole, so that anything queued during the walk goes into a fresh list
  // for the next sync and does not disturb this loop.
  changed.swap(changed_);
  // In the order they joined, as a walk of every collider would meet them.
  std::sort(changed.begin(), changed.end(), [](const BoxCollider* a, const BoxCollider* b) {
    return StateOf(*a).serial < StateOf(*b).serial;
  });
  for (BoxCollider* collider : changed) {
    // The flag is cleared before the work, so a change that arrives meanwhile can queue the
    // collider again.
    StateOf(*collider).queued = false;
    collider->transform->localToWorldMatrix();
    ApplyColliderSettings(collider);
    PlaceCollider(collider);
  }
}

btRigidBody* PhysicsWorld::BodyOf(const Rigidbody* body) {
  // A body added since the last sync has no Bullet object yet, so the pending structure is built
  // first. The result is still null for a body that is not in the world.
  EnsureBuilt();
  const BodyState& state = StateOf(*body);
  return state.inWorld ? state.body.get() : nullptr;
}

// Structure: which colliders form which body.

Rigidbody* PhysicsWorld::LiveBodyAbove(const Collider* collider) const {
  // The search starts at the collider's own object and takes the nearest registered body. An
  // unregistered one is passed over, so its colliders can join a body further up.
  for (Transform* t = collider->transform; t; t = t->parent()) {
    Rigidbody* body = t->gameObject->GetComponent<Rigidbody>();
    if (body && StateOf(*body).registered) return body;
  }
  return nullptr;
}

void PhysicsWorld::MarkShapeStale(Rigidbody* body) {
  if (body) StateOf(*body).shapeStale = true;
}

void PhysicsWorld::EnsureBuilt() {
  if (structureStale_) SyncTransforms();
}

void PhysicsWorld::Restructure() {
  structureStale_ = false;
  // Every body gets its Bullet object before any collider is looked at, because MakeOwnObject
  // points a trigger at the body it rides on.
  for (Rigidbody* body : bodies_) {
    if (!StateOf(*body).body) CreateBodyObject(body);
  }
  for (BoxCollider* collider : Colliders()) {
    ColliderState& state = StateOf(*collider);
    Rigidbody* wanted = LiveBodyAbove(collider);
    const bool member = wanted && !collider->isTrigger();
    // The last term catches a new collider without a body. Its fresh state already equals what is
    // wanted, no member and no body, and only the missing object shows that there is work to do.
    const bool unchanged = state.member == member && state.attached == wanted &&
                           state.isTrigger == collider->isTrigger() && (member || state.inWorld);
    if (unchanged) continue;
    // The body it leaves must drop the box from its compound, just as the body it joins must take
    // it in.
    if (state.member) MarkShapeStale(state.attached);
    DropOwnObject(collider);
    state.attached = wanted;
    state.member = member;
    state.isTrigger = collider->isTrigger();
    if (member) {
      MarkShapeStale(wanted);
    } else {
      MakeOwnObject(collider);
    }
  }
}

void PhysicsWorld::MakeOwnObject(BoxCollider* collider) {
  ColliderState& state = StateOf(*collider);
  const glm::mat4& matrix = collider->transform->localToWorldMatrix();
  state.box = std::make_unique<btBoxShape>(HalfExtents(*collider, LossyScale(matrix)));
  state.object = std::make_unique<btCollisionObject>();
  state.object->setCollisionShape(state.box.get());
  state.object->setUserPointer(&state.owner);
  state.object->setWorldTransform(BoxPlacement(*collider));
  // Solid colliders under a body are members of its compound, so an attached collider that gets
  // here is a trigger. It is kinematic because its transform drives it.
  int flags =
      state.attached ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (collider->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  state.object->setCollisionFlags(flags);
  int group = btBroadphaseProxy::StaticFilter;
  // Static colliders do not meet each other, which keeps a city full of them from forming pairs.
  int mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
  if (state.attached) {
    // It rides on its body and must meet static colliders as well.
    state.object->setActivationState(DISABLE_DEACTIVATION);
    // The trigger usually overlaps the body that carries it, and that pair is of no use.
    state.object->setIgnoreCollisionCheck(StateOf(*state.attached).body.get(), true);
    group = btBroadphaseProxy::DefaultFilter;
    mask = btBroadphaseProxy::AllFilter;
  }
  world_->addCollisionObject(state.object.get(), group, mask);
  // A static collider sleeps: Bullet then leaves its bounds alone in every
  // step (PlaceCollider refreshes them when code moves it), and it still
  // meets every body that is awake.
  if (!state.attached) state.object->forceActivationState(ISLAND_SLEEPING);
  state.inWorld = true;
  // The matrix and stamp just used are recorded, so that PlaceCollider acts on later changes only.
  state.syncedMatrix = matrix;
  state.syncedStamp = collider->transform->changeStamp();
}

void PhysicsWorld::DropOwnObject(BoxCollider* collider) {
  ColliderState& state = StateOf(*collider);
  // The object must leave the world before it is freed, and it is freed before the box it points
  // to.
  if (state.inWorld) world_->removeCollisionObject(state.object.get());
  state.inWorld = false;
  state.object.reset();
  state.box.reset();
}

void PhysicsWorld::RebuildShape(Rigidbody* body) {
  BodyState& state = StateOf(*body);
  state.shapeStale = false;
  // Leaving the world drops the pairs that Bullet cached for the old children and saves the
  // velocity, which InsertBody puts back.
  TakeOutBody(body);
  auto compound = std::make_unique<btCompoundShape>();
  std::vector<std::unique_ptr<btBoxShape>> boxes;
  state.owner.colliders.clear();
  const glm::vec3 bodyPosition = body->transform->position();
  // Only the body's position and rotation are undone, since the world scale is already in the box
  // sizes. For a body at (10, 0, 0) without rotation, a box centred at (12, 0, 0) becomes a child
  // at (2, 0, 0).
  const glm::quat toBody = glm::inverse(body->transform->rotation());
  for (BoxCollider* collider : Colliders()) {
    ColliderState& member = StateOf(*collider);
    if (!member.member || member.attached != body) continue;
    const glm::mat4& matrix = collider->transform->localToWorldMatrix();
    const glm::vec3 center = matrix * glm::vec4(collider->center(), 1.0f);
    boxes.push_back(std::make_unique<btBoxShape>(HalfExtents(*collider, LossyScale(matrix))));
    compound->addChildShape(
        ToBullet(toBody * (center - bodyPosition), toBody * collider->transform->rotation()),
        boxes.back().get());
    // Children and owner entries are added in step, so child index i is colliders[i] for
    // ColliderAt.
    state.owner.colliders.push_back(collider);
    member.syncedLocalChain = LocalChain(collider->transform, body->transform).value();
  }
  if (boxes.empty()) {
    // A body without solid colliders still needs a shape for its inertia;
    // it meets nothing (see InsertBody).
    compound->addChildShape(btTransform::getIdentity(), state.placeholder.get());
  }
  // The body is pointed at the new compound before the assignments below free the old one and its
  // boxes.
  state.body->setCollisionShape(compound.get());
  state.compound = std::move(compound);
  state.boxes = std::move(boxes);
  state.syncedScale = LossyScale(body->transform->localToWorldMatrix());
  InsertBody(body);
}

void PhysicsWorld::CreateBodyObject(Rigidbody* body) {
  BodyState& state = StateOf(*body);
  state.placeholder = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
  state.compound = std::make_unique<btCompoundShape>();
  state.compound->addChildShape(btTransform::getIdentity(), state.placeholder.get());
  // The mass of zero is provisional, as InsertBody sets the real one. There is no motion state, so
  // placements are copied by PlaceBody and WriteBack.
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, state.compound.get());
  state.body = std::make_unique<btRigidBody>(info);
  state.body->setUserPointer(&state.owner);
}

// Settings.

void PhysicsWorld::ApplyColliderSettings(BoxCollider* collider) {
  ColliderState& state = StateOf(*collider);
  // state.isTrigger is left as it was, because Restructure compares against it to see that the
  // collider must change its kind.
  if (collider->isTrigger() != state.isTrigger) structureStale_ = true;
  if (collider->size() == state.size && collider->center() == state.center) return;
  state.size = collider->size();
  state.center = collider->center();
  if (state.member) {
    MarkShapeStale(state.attached);
  } else if (state.inWorld) {
    // The size is fixed in the box shape, so the object is made anew. The serial and the
    // remembered touches stay, so a pair still in contact after the next step does not enter
    // again.
    DropOwnObject(collider);
    MakeOwnObject(collider);
  }
}

void PhysicsWorld::ApplyBodySettings(Rigidbody* body) {
  BodyState& state = StateOf(*body);
  if (!state.body) return;
  // These settings decide the flags, inertia and gravity that InsertBody works out, so the body is
  // taken out and put back. The velocity survives through the pending fields, unless the kinematic
  // setting changed.
  if (body->mass != state.mass || body->isKinematic != state.isKinematic ||
      body->useGravity != state.useGravity) {
    TakeOutBody(body);
    InsertBody(body);
  }
  // After a reinsertion this finds nothing to do, since InsertBody has already applied the motion
  // settings.
  if (body->drag != state.drag || body->angularDrag != state.angularDrag ||
      body->constraints != state.constraints) {
    ApplyMotionSettings(body);
  }
}

void PhysicsWorld::ApplyMotionSettings(Rigidbody* body) {
  BodyState& state = StateOf(*body);
  btRigidBody& bullet = *state.body;
  state.drag = body->drag;
  state.angularDrag = body->angularDrag;
  bullet.setDamping(DampingFor(body->drag), DampingFor(body->angularDrag));
  // The old constraints must be read before they are overwritten below, as velocity is cleared
  // only at the moment of freezing.
  const bool freezing = body->constraints == RigidbodyConstraints::FreezeAll &&
                        state.constraints != RigidbodyConstraints::FreezeAll;
  state.constraints = body->constraints;
  // A factor of zero stops forces and impulses from changing the velocity but leaves the velocity
  // a body already has, hence the clearing below.
  const float factor = body->constraints == RigidbodyConstraints::FreezeAll ? 0.0f : 1.0f;
  bullet.setLinearFactor(btVector3(factor, factor, factor));
  bullet.setAngularFactor(factor);
  if (freezing) {
    bullet.setLinearVelocity(btVector3(0, 0, 0));
    bullet.setAngularVelocity(btVector3(0, 0, 0));
  }
  // A sleeping body would not show its new settings until something else woke it.
  if (!body->isKinematic) bullet.activate(true);
}

void PhysicsWorld::InsertBody(Rigidbody* body) {
  BodyState& state = StateOf(*body);
  if (state.inWorld || !state.body) return;
  btRigidBody& bullet = *state.body;
  const bool kinematicChanged = state.isKinematic != body->isKinematic;
  state.mass = body->mass;
  state.isKinematic = body->isKinematic;
  state.useGravity = body->useGravity;
  const bool solid = !state.owner.colliders.empty();
  int flags = bullet.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (body->isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  if (!solid) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  bullet.setCollisionFlags(flags);
  // Bullet takes zero mass to mean immovable, so a body that should move gets at least 0.0001.
  const float mass = body->isKinematic ? 0.0f : std::max(body->mass, 1e-4f);
  btVector3 inertia(0, 0, 0);
  if (mass > 0.0f) state.compound->calculateLocalInertia(mass, inertia);
  bullet.setMassProps(mass, inertia);
  bullet.updateInertiaTensor();
  // Without this flag Bullet would give the body the world's gravity when it is added, undoing the
  // zero set below.
  int bulletFlags = bullet.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  if (!body->useGravity) bulletFlags |= BT_DISABLE_WORLD_GRAVITY;
  bullet.setFlags(bulletFlags);
  bullet.setGravity(body->useGravity ? world_->getGravity() : btVector3(0, 0, 0));
  const btTransform placement = PlacementOf(*body->transform);
  bullet.setWorldTransform(placement);
  // Bullet derives a kinematic body's velocity from the gap between these two transforms, so equal
  // ones keep an insertion from looking like a sweep.
  bullet.setInterpolationWorldTransform(placement);
  // A body that switches between kinematic and simulated starts from rest. This runs before the
  // pending velocities are applied, so the simulated branch below restores zeros.
  if (kinematicChanged) {
    state.pendingVelocity = glm::vec3(0.0f);
    state.pendingAngularVelocity = glm::vec3(0.0f);
    bullet.setLinearVelocity(btVector3(0, 0, 0));
    bullet.setAngularVelocity(btVector3(0, 0, 0));
  }
  if (body->isKinematic) {
    bullet.setActivationState(DISABLE_DEACTIVATION);
  } else {
    bullet.forceActivationState(ACTIVE_TAG);
    bullet.setLinearVelocity(ToBullet(state.pendingVelocity));
    bullet.setAngularVelocity(ToBullet(state.pendingAngularVelocity));
  }
  // This follows the restored velocities, so that a body frozen just now has them cleared.
  ApplyMotionSettings(body);
  // Adding computes the bounds from the shape and transform, so both must be final by now. A mask
  // of 0 keeps a body without solid colliders from meeting anything.
  world_->addRigidBody(&bullet, btBroadphaseProxy::DefaultFilter,
                       solid ? btBroadphaseProxy::AllFilter : 0);
  state.inWorld = true;
  state.syncedMatrix = body->transform->localToWorldMatrix();
}

void PhysicsWorld::TakeOutBody(Rigidbody* body) {
  BodyState& state = StateOf(*body);
  if (!state.inWorld) return;
  state.pendingVelocity = ToGlm(state.body->getLinearVelocity());
  state.pendingAngularVelocity = ToGlm(state.body->getAngularVelocity());
  world_->removeRigidBody(state.body.get());
  state.inWorld = false;
}

// Transforms.

void PhysicsWorld::PlaceBody(Rigidbody* body) {
  BodyState& state = StateOf(*body);
  const glm::mat4& matrix = body->transform->localToWorldMatrix();
  // An exact comparison is enough, since an untouched transform yields the same matrix again.
  if (matrix == state.syncedMatrix) return;
  state.syncedMatrix = matrix;
  // The body's scale is not part of its colliders' local chains, so a change is caught here.
  // SyncTransforms rebuilds stale shapes right after placing the bodies.
  if (!SameScale(LossyScale(matrix), state.syncedScale)) state.shapeStale = true;
  btRigidBody& bullet = *state.body;
  // A kinematic body sweeps to its new place during the step; anything
  // else is put there.
  bullet.setWorldTransform(PlacementOf(*body->transform));
  // A kinematic body keeps its old interpolation transform, from which Bullet works out its
  // velocity: 0.1 units before a step of 0.02 seconds makes 5 units per second.
  if (!body->isKinematic) {
    bullet.setInterpolationWorldTransform(bullet.getWorldTransform());
    bullet.activate(true);
  }
  world_->updateSingleAabb(&bullet);
}

void PhysicsWorld::PlaceCollider(BoxCollider* collider) {
  ColliderState& state = StateOf(*collider);
  if (state.member) {
    // A member moves with its body, so only its place relative to the body matters. If the body is
    // no longer above it, the structure is stale; if the chain differs, the compound is.
    const auto chain = LocalChain(collider->transform, state.attached->transform);
    if (!chain) {
      structureStale_ = true;
    } else if (*chain != state.syncedLocalChain) {
      MarkShapeStale(state.attached);
    }
    return;
  }
  // The stamp is a cheap first test, and the matrix comparison below then drops changes that left
  // the collider where it was.
  if (!state.inWorld || collider->transform->changeStamp() == state.syncedStamp) return;
  const glm::mat4& matrix = collider->transform->localToWorldMatrix();
  state.syncedStamp = collider->transform->changeStamp();
  if (matrix == state.syncedMatrix) return;
  // The scale is part of the box shape, so a change needs a new object; a plain move only needs a
  // new transform and bounds.
  if (!SameScale(LossyScale(matrix), LossyScale(state.syncedMatrix))) {
    DropOwnObject(collider);
    MakeOwnObject(collider);
    return;
  }
  state.syncedMatrix = matrix;
  state.object->setWorldTransform(BoxPlacement(*collider));
  world_->updateSingleAabb(state.object.get());
}

void PhysicsWorld::SyncTransforms() {
  // The order matters. Settings and collider changes may mark the structure stale, Restructure may
  // mark shapes stale, and PlaceBody marks a rescaled body's shape. The last loop therefore
  // rebuilds shapes once all the marks are set, and inserts whatever is still outside the world.
  for (Rigidbody* body : bodies_) ApplyBodySettings(body);
  SyncChangedColliders();
  if (structureStale_) Restructure();
  for (Rigidbody* body : bodies_) {
    if (StateOf(*body).inWorld) PlaceBody(body);
  }
  for (Rigidbody* body : bodies_) {
    BodyState& state = StateOf(*body);
    if (state.shapeStale) RebuildShape(body);
    if (!state.inWorld) InsertBody(body);
  }
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody* body : bodies_) {
    BodyState& state = StateOf(*body);
    // A kinematic body follows its transform, so there is nothing to copy back.
    if (!state.inWorld || body->isKinematic) continue;
    const btTransform& placement = state.body->getWorldTransform();
    body->transform->SetPositionAndRotation(ToGlm(placement.getOrigin()),
                                            ToGlm(placement.getRotation()));
    // Recording the result keeps the next PlaceBody from taking Bullet's own motion for a move
    // made by code.
    state.syncedMatrix = body->transform->localToWorldMatrix();
  }
}

// The step.

void PhysicsWorld::Simulate(float seconds) {
  // The loop runs over a copy, so a listener may add or remove listeners without upsetting it.
  // AfterSimulate takes a fresh copy and so includes one added during BeforeSimulate.
  for (StepListener* listener : std::vector<StepListener*>(listeners_)) {
    listener->BeforeSimulate(seconds);
  }
  SyncTransforms();
  // The fixed step equals the time passed in, with at most one substep, so Bullet makes a single
  // step of that length and carries no remainder over.
  world_->stepSimulation(seconds, 1, seconds);
  ++stepCount_;
  WriteBack();
  for (StepListener* listener : std::vector<StepListener*>(listeners_)) {
    listener->AfterSimulate(seconds);
  }
}

namespace {

bool StillInWorld(const Ref<BoxCollider>& collider) {
  return collider && PhysicsWorld::StateOf(*collider).registered;
}

// The components of the collider's object and of its body's object.
std::vector<Ref<Component>> Recipients(BoxCollider* collider) {
  std::vector<GameObject*> objects = {collider->gameObject};
  if (Rigidbody* body = PhysicsWorld::StateOf(*collider).attached) {
    // When the body sits on the collider's own object, that object is listed once, so its
    // components are not called twice.
    if (body->gameObject != collider->gameObject) objects.push_back(body->gameObject);
  }
  std::vector<Ref<Component>> recipients;
  for (GameObject* object : objects) {
    for (const auto& component : object->components()) recipients.emplace_back(component.get());
  }
  return recipients;
}

// Once a side starts receiving, all of its components hear of the event,
// unless that side itself leaves the world meanwhile.
void Deliver(const ContactTracker::Side& self, const ContactTracker::Side& other, bool trigger) {
  // Both colliders must still be registered. If a handler of the first side removes either of
  // them, the second side hears nothing.
  if (!StillInWorld(self.self) || !StillInWorld(other.self)) return;
  for (const Ref<Component>& ref : Recipients(self.self.get())) {
    if (!StillInWorld(self.self)) return;
    Component* component = ref.get();
    // An earlier handler may have destroyed this component or deactivated its object.
    if (!component || !component->gameObject->activeInHierarchy()) continue;
    if (trigger) {
      BoxCollider* otherCollider = other.self.get();
      World::Guard(component, "OnTriggerEnter",
                   [component, otherCollider] { component->OnTriggerEnter(otherCollider); });
    } else {
      World::Guard(component, "OnCollisionEnter",
                   [component, &self] { component->OnCollisionEnter(self.collision); });
    }
  }
}

}  // namespace

void PhysicsWorld::DispatchContacts() {
  // Update returns a list of its own, so handlers that remove colliders, and so reach Forget, do
  // not disturb this loop.
  for (const ContactTracker::Enter& enter : contacts_.Update(*dispatcher_)) {
    Deliver(enter.a, enter.b, enter.trigger);
    Deliver(enter.b, enter.a, enter.trigger);
  }
}

// Queries.

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit* hit) {
  // Syncing first lets the ray see moves and new colliders from after the last step.
  SyncTransforms();
  const float length = glm::length(direction);
  // Written as negations, these tests also turn away NaN.
  if (!(length > 0.0f) || !(maxDistance > 0.0f)) return false;
  // The cap keeps the end point finite when the caller passes an infinite distance.
  const float reach = std::min(maxDistance, Physics::kMaxRayLength);
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + direction / length * reach);
  ClosestHitCallback callback(from, to);
  RayTestBoxes(*world_, from, to, callback);
  if (!callback.hasHit()) return false;
  const auto* owner =
      static_cast<const PhysicsOwner*>(callback.m_collisionObject->getUserPointer());
  BoxCollider* collider = owner ? owner->ColliderAt(callback.childIndex) : nullptr;
  if (!collider) return false;
  if (hit) {
    hit->point = ToGlm(callback.m_hitPointWorld);
    hit->normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    // The fraction is of the capped ray, not of maxDistance: 0.2 of a reach of 50 is 10. The
    // direction was normalised above, so its length plays no part.
    hit->distance = callback.m_closestHitFraction * reach;
    hit->collider = collider;
    hit->rigidbody = StateOf(*collider).attached;
    // A collider that belongs to a body reports the body's transform, the others their own.
    hit->transform = hit->rigidbody ? hit->rigidbody->transform : collider->transform;
  }
  return true;
}

}  // namespace curbside::detail
