// The Bullet world behind Rigidbody and Collider, and its work in the frame.
//
// Frame phases: SyncTransforms() before FixedUpdate (takes over what code
// moved or changed), then FixedStep(): Simulate() (listeners, one Bullet
// step, bodies written back to their transforms) and DispatchContacts()
// (enter callbacks of pairs that began touching).
//
// Every live collider is either part of its attached rigid body's compound
// shape (solid colliders) or a Bullet object of its own (triggers, and
// colliders without a rigid body). Components own their Bullet objects;
// this service only lists the live ones and keeps them in the Bullet world.
//
// A sync visits only the colliders that changed since the last one: it
// watches their transforms and hears of their settings, so the static city
// costs nothing from one step to the next. The few rigid bodies are looked
// at in every sync.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/transform_observer.h"
#include "engine/physics/contact_tracker.h"
#include "platform/engine/physics.h"

namespace curbside::detail {

// Engine parts that act on bodies inside the physics step (the vehicle).
class StepListener {
 public:
  virtual ~StepListener() = default;
  virtual void BeforeSimulate(float /*seconds*/) {}
  virtual void AfterSimulate(float /*seconds*/) {}
};

// What a Bullet collision object stands for; its user pointer points here.
struct PhysicsOwner {
  std::vector<BoxCollider*> colliders;  // the compound's children in order, or the one collider
  BoxCollider* ColliderAt(int index) const;
};

struct BodyState {
  std::unique_ptr<btCompoundShape> compound;
  std::vector<std::unique_ptr<btBoxShape>> boxes;
  std::unique_ptr<btBoxShape> placeholder;  // the shape while no solid collider belongs to it
  std::unique_ptr<btRigidBody> body;
  PhysicsOwner owner;
  bool registered = false;  // live in the physics world (enabled on an active object)
  bool inWorld = false;
  bool shapeStale = true;
  glm::mat4 syncedMatrix{0.0f};  // the object's world matrix when the body last matched it
  glm::vec3 syncedScale{1.0f};
  // The settings last handed to Bullet.
  float mass = -1.0f;
  float drag = -1.0f;
  float angularDrag = -1.0f;
  bool useGravity = true;
  bool isKinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  glm::vec3 pendingVelocity{0.0f};
  glm::vec3 pendingAngularVelocity{0.0f};
};

struct ColliderState {
  long long serial = 0;           // order of joining the world, for a stable event order
  Rigidbody* attached = nullptr;  // whose compound holds it, when it is a member
  bool member = false;
  // A collider that is not a member has a Bullet object of its own.
  std::unique_ptr<btBoxShape> box;
  std::unique_ptr<btCollisionObject> object;
  PhysicsOwner owner;
  bool inWorld = false;
  bool registered = false;  // live in the physics world (enabled on an active object)
  glm::mat4 syncedMatrix{0.0f};
  std::uint64_t syncedStamp = 0;     // its transform's change stamp when it matched syncedMatrix
  glm::mat4 syncedLocalChain{0.0f};  // members: its object relative to the body's object
  glm::vec3 size{0.0f};
  glm::vec3 center{0.0f};
  bool isTrigger = false;
  bool queued = false;   // listed for the next sync
  std::size_t slot = 0;  // in the world's list of colliders
};

class PhysicsWorld final : public TransformObserver {
 public:
  PhysicsWorld();
  static PhysicsWorld& Get();
  // False once the service is gone at exit; components then own what is left.
  static bool Alive();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static ColliderState& StateOf(const Collider& collider) { return *collider.state_; }
  static BodyState& StateOf(const Rigidbody& body) { return *body.state_; }

  // Frame work.
  void SyncTransforms();
  void Simulate(float seconds);
  void DispatchContacts();

  // Membership, from the components' OnEnable / OnDisable.
  void Add(Rigidbody* body);
  void Remove(Rigidbody* body);
  void Add(Collider* collider);
  void Remove(Collider* collider);
  // From the collider's setters.
  void SettingsChanged(BoxCollider* collider);

  void WorldPlacementChanged(Transform& transform) override;
  void TransformGone(Transform& transform) override;

  // Builds what joined or changed since the last step, so that queries see it.
  void EnsureBuilt();
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
               RaycastHit* hit);

  // The body in the Bullet world, or null while it is not in it.
  btRigidBody* BodyOf(const Rigidbody* body);
  btDiscreteDynamicsWorld& world() { return *world_; }
  void SetGravity(const btVector3& gravity);
  void AddListener(StepListener* listener);
  void RemoveListener(StepListener* listener);
  int stepCount() const { return stepCount_; }

 private:
  void Restructure();
  // The live colliders, in joining order.
  const std::vector<BoxCollider*>& Colliders();
  void ApplyColliderSettings(BoxCollider* collider);
  void ApplyBodySettings(Rigidbody* body);
  void ApplyMotionSettings(Rigidbody* body);
  void CreateBodyObject(Rigidbody* body);
  void RebuildShape(Rigidbody* body);
  void PlaceBody(Rigidbody* body);
  void PlaceCollider(BoxCollider* collider);
  void MakeOwnObject(BoxCollider* collider);
  void DropOwnObject(BoxCollider* collider);
  void InsertBody(Rigidbody* body);
  void TakeOutBody(Rigidbody* body);
  void WriteBack();
  void MarkShapeStale(Rigidbody* body);
  Rigidbody* LiveBodyAbove(const Collider* collider) const;
  void Queue(BoxCollider* collider);
  void WatchTransformOf(BoxCollider* collider);
  void UnwatchTransformOf(BoxCollider* collider);
  void SyncChangedColliders();

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;  // a CityWorld
  std::vector<Rigidbody*> bodies_;
  // In joining order; a leaver leaves a hole (null), closed on the next walk,
  // so that a city's worth of leavers at unload stays linear.
  std::vector<BoxCollider*> colliders_;
  std::size_t colliderHoles_ = 0;
  std::vector<StepListener*> listeners_;
  // The live colliders on each watched transform, and those to visit next sync.
  std::unordered_map<const Transform*, std::vector<BoxCollider*>> watched_;
  std::vector<BoxCollider*> changed_;
  ContactTracker contacts_;
  bool structureStale_ = false;
  long long nextSerial_ = 1;
  int stepCount_ = 0;
};

}  // namespace curbside::detail
