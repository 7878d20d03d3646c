// Rigid bodies, box colliders, trigger volumes, contact callbacks and ray
// casts. The simulation runs once per fixed step (0.02 s of scaled time):
// moves made by code are taken over first, then FixedUpdate runs, then the
// world steps and writes the moved bodies back to their transforms, and
// last the OnCollisionEnter / OnTriggerEnter callbacks of pairs that began
// touching during the step are called.
//
// A collider belongs to the nearest Rigidbody on its object or above it
// (its attached rigid body); a collider without one is static. Solid
// colliders form the body's shape; trigger colliders move with it but never
// push anything. A body's centre of mass is its object's origin.
//
// Contact callbacks reach the components of the two objects involved (the
// colliders' objects and their rigid bodies' objects), also disabled ones,
// as long as their object is active. Trigger events need a rigid body on at
// least one side, collision events a non-kinematic one.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace curbside {

class Rigidbody;
class BoxCollider;

namespace detail {
class PhysicsWorld;
struct BodyState;
struct ColliderState;
}  // namespace detail

enum class ForceMode {
  Force,           // newtons, over the next step
  Acceleration,    // metres per second squared, over the next step, whatever the mass
  Impulse,         // newton seconds, at once
  VelocityChange,  // metres per second, at once, whatever the mass
};

enum class RigidbodyConstraints { None, FreezeAll };

class Rigidbody final : public Component {
  CURBSIDE_COMPONENT(Rigidbody)
 public:
  Rigidbody();
  ~Rigidbody() override;

  // Settings; a change takes effect at the next physics step.
  float mass = 1.0f;          // kilograms
  float drag = 0.0f;          // linear damping, 1/s
  float angularDrag = 0.05f;  // angular damping, 1/s
  bool useGravity = true;
  bool isKinematic = false;  // moved only by its transform; pushes but is never pushed
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  glm::vec3 velocity() const;  // metres per second, world axes
  void SetVelocity(const glm::vec3& value);
  glm::vec3 angularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(const glm::vec3& value);

  // Moves the object now; a kinematic body sweeps there during the next
  // step (pushing what it meets), a dynamic body is placed there.
  glm::vec3 position() const;
  glm::quat rotation() const;
  void MovePosition(const glm::vec3& value);
  void MoveRotation(const glm::quat& value);

  // World axes, at the centre of mass. Has no effect on a kinematic body.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::PhysicsWorld;
  std::unique_ptr<detail::BodyState> state_;
};

// A shape for contacts and ray casts. Only box colliders exist.
// Settings go through setters so that the physics world hears of a change
// and never has to look at colliders that stayed as they were.
class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }  // detects entries, never pushes
  void SetIsTrigger(bool value);

  // The nearest rigid body on this object or above it, or null.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class BoxCollider;
  friend class detail::PhysicsWorld;
  Collider();
  void SettingsChanged();
  std::unique_ptr<detail::ColliderState> state_;
  bool isTrigger_ = false;
};

class BoxCollider final : public Collider {
  CURBSIDE_COMPONENT(BoxCollider)
 public:
  ~BoxCollider() override;
  const glm::vec3& size() const {
    return size_;
  }  // edge lengths in the object's axes, before its scale
  void SetSize(const glm::vec3& value);
  const glm::vec3& center() const { return center_; }  // in the object's axes
  void SetCenter(const glm::vec3& value);

 private:
  glm::vec3 size_{1.0f};
  glm::vec3 center_{0.0f};
};

struct ContactPoint {
  glm::vec3 point{0.0f};   // world position
  glm::vec3 normal{0.0f};  // points from the other collider toward this one
  float separation = 0.0f;
};

// What a collision callback learns about the other side.
struct Collision {
  GameObject* gameObject = nullptr;  // the other rigid body's object, else the other collider's
  Transform* transform = nullptr;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // null for a static collider
  glm::vec3 relativeVelocity{0.0f};
  std::vector<ContactPoint> contacts;
};

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  Transform* transform = nullptr;  // the rigid body's transform, else the collider's
};

class Physics {
 public:
  // Rays longer than this are cut to it (the world is a city, not a planet).
  static constexpr float kMaxRayLength = 10000.0f;

  // The closest collider along the ray, trigger colliders included. A ray
  // that starts inside a collider does not hit that collider.
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity());
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction,
                      float maxDistance = std::numeric_limits<float>::infinity());

  static glm::vec3 gravity();
  static void SetGravity(const glm::vec3& value);
};

template <>
struct FieldCodec<RigidbodyConstraints> {
  static void Read(RigidbodyConstraints& out, const nlohmann::json& value, FieldReadContext&);
  static void Write(RigidbodyConstraints value, nlohmann::json& out);
};

}  // namespace curbside
