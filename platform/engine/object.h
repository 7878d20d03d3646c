// Objects, components and the handles that point at them.
//
// A GameObject owns its components and its children. Every object carries a
// lifeline shared with all handles (Ref<T>) to it; destroying the object cuts
// the lifeline, so every handle reads null at the same moment and nothing in
// the game can reach freed memory through a stored reference.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/coroutine.h"

namespace curbside {

class Object;
class GameObject;
class Component;
class Transform;
class ComponentType;
class Collider;
struct Collision;
struct PointerEventData;

namespace detail {
struct Lifeline {
  Object* object = nullptr;
};
class World;
class TransformObserver;
template <class T>
bool IsA(const Component& component);
}  // namespace detail

// Base of everything a handle can point at.
class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<detail::Lifeline>& lifeline() const { return lifeline_; }

 protected:
  Object();

 private:
  friend class detail::World;
  std::shared_ptr<detail::Lifeline> lifeline_;
};

// Thrown when game code goes through a handle whose object is gone.
class NullReferenceError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A handle that reads null once its object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : life_(target ? target->lifeline() : nullptr) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return life_ && life_->object ? static_cast<T*>(life_->object) : nullptr; }
  T* operator->() const {
    T* target = get();
    if (!target) throw NullReferenceError("reference to a destroyed or unset object");
    return target;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return get() == other.get();
  }
  bool operator==(const T* other) const { return get() == other; }

 private:
  std::shared_ptr<detail::Lifeline> life_;
};

// Behaviour attached to a GameObject. The engine calls the virtual callbacks
// at the documented points of the frame; override only what you need.
class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren() const;
  template <class T>
  T* GetComponentInParent() const;

  // Timed sequences. The first step runs inside this call.
  CoroutineId StartCoroutine(Coroutine routine);
  void StopCoroutine(CoroutineId id);
  void StopAllCoroutines();

  // Calls an operation of this component's reflection table by name, in
  // scaled time. A delay of 0 runs in the next frame's update pass.
  void Invoke(const std::string& operation, float delay);
  void InvokeRepeating(const std::string& operation, float delay, float period);
  void CancelInvoke();
  void CancelInvoke(const std::string& operation);
  bool IsInvoking(const std::string& operation) const;

  // The component's entry in the reflection table.
  virtual const ComponentType& type() const = 0;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Called after the physics step in which this object began touching
  // another (see platform/engine/physics.h).
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(Collider* /*other*/) {}

  // The engine's record of running sequences and pending invokes.
  struct Schedule;

 private:
  friend class detail::World;
  friend class GameObject;
  template <class T>
  friend bool detail::IsA(const Component& component);
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not followed
  bool started_ = false;
  bool destroyPending_ = false;
  bool registered_ = false;         // in the world's lists, from Awake until destroyed
  bool listedForSchedule_ = false;  // in the world's list of components with sequences or invokes
  int typeId_ = -1;                 // type().id, once attached
  std::uint64_t awakeSerial_ = 0;   // awake order, which every pass follows
  std::unique_ptr<Schedule> schedule_;
  Schedule& schedule();
};

// Position, rotation and scale, and the parent/child links of an object.
//
// The whole engine uses one frame: right-handed, +y up, +x right and -z
// forward (as OpenGL, GLM and Bullet read it). Scene files, physics and the
// renderer all work in it; nothing converts between frames.
//
// The world matrix is cached: a setter marks this transform and everything
// below it stale, and the next read rebuilds only what is stale, so reading
// the world position of a deep object that has not moved costs nothing.
class Transform final : public Component {
 public:
  ~Transform() override;

  Transform* parent() const;
  int childCount() const;
  Transform* GetChild(int index) const;
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform* Find(const std::string& path) const;  // "Child/Grandchild"

  const glm::vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& value);
  const glm::quat& localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& value);
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& value);

  glm::vec3 position() const;
  void SetPosition(const glm::vec3& value);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& value);
  glm::vec3 eulerAngles() const;  // degrees
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  void SetPositionAndRotation(const glm::vec3& pos, const glm::quat& rot);
  void Translate(const glm::vec3& delta);      // in world space
  void Rotate(const glm::vec3& eulerDegrees);  // about local axes
  glm::vec3 forward() const;                   // -z of the object
  glm::vec3 right() const;                     // +x
  glm::vec3 up() const;                        // +y
  const glm::mat4& localToWorldMatrix() const;
  // Rises whenever the world placement may have changed (this transform's
  // or a parent's was set), so that a copy of it is checked in one compare.
  std::uint64_t changeStamp() const { return changeStamp_; }

  static const ComponentType& StaticType();
  const ComponentType& type() const override { return StaticType(); }

 private:
  friend class detail::World;
  friend class detail::TransformObserver;
  void MarkWorldStale();
  void RefreshWorld() const;

  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable glm::mat4 worldMatrix_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable bool worldStale_ = true;  // when set, every descendant's is set too
  std::uint64_t changeStamp_ = 0;
  detail::TransformObserver* observer_ = nullptr;
};

class GameObject final : public Object {
 public:
  explicit GameObject(std::string objectName = "GameObject");
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  // 0 to 31; a camera draws the objects of the layers in its cullingMask.
  int layer = 0;
  Transform* const transform;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);

  template <class T>
  T* AddComponent();
  Component* AddComponent(const ComponentType& type);

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  Component* GetComponent(const std::string& typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // The path from the root, "Root/Child/Grandchild".
  std::string path() const;

  // A new, active root object of the running scene.
  static GameObject* Create(const std::string& objectName);

  // Static helpers in the engine's usual spelling.
  static GameObject* Find(const std::string& path);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

 private:
  friend class detail::World;
  friend class Transform;
  friend class Component;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool inWorld_ = false;  // a root that belongs to the running scene or the kept objects
  bool destroyPending_ = false;
  bool tearingDown_ = false;  // its OnDisable/OnDestroy are running
  std::size_t rootSlot_ = 0;  // index in the world's list of roots, while a root
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Deferred removal: takes effect after the current update pass, before drawing.
void Destroy(GameObject* object);
void Destroy(Component* component);
template <class T>
void Destroy(const Ref<T>& target) {
  if (T* object = target.get()) Destroy(object);
}

// Keeps a root object (and its hierarchy) across scene loads.
void DontDestroyOnLoad(GameObject* object);

// The first live, active component of type T in the running scene or the kept objects.
template <class T>
T* FindObjectOfType();

// Implementation of the templates.

namespace detail {
Component* AttachComponent(GameObject* object, std::unique_ptr<Component> component);

// Whether a component is a T, without a dynamic_cast per call: the answer
// is decided once per component type (by one dynamic_cast of the first
// instance asked about) and kept in a table indexed by type id. Every
// concrete component class declares CURBSIDE_COMPONENT, so instances of one
// type id share one dynamic class.
template <class T>
bool IsA(const Component& component) {
  const int id = component.typeId_;
  if (id < 0) return dynamic_cast<const T*>(&component) != nullptr;
  static std::vector<signed char> known;  // -1 unknown, 0 no, 1 yes
  const auto slot = static_cast<std::size_t>(id);
  if (slot >= known.size()) known.resize(slot + 1, -1);
  if (known[slot] < 0) known[slot] = dynamic_cast<const T*>(&component) != nullptr;
  return known[slot] != 0;
}

// The component as a T, or null.
template <class T>
T* As(Component* component) {
  if (!component || !IsA<T>(*component)) return nullptr;
  if constexpr (std::is_base_of_v<Component, T>) {
    return static_cast<T*>(component);
  } else {
    return dynamic_cast<T*>(component);
  }
}
template <class T>
const T* As(const Component* component) {
  return As<T>(const_cast<Component*>(component));
}

// The first awoken component (in awake order) that `matches` and whose
// object is active in the hierarchy.
Component* FindFirstActive(bool (*matches)(const Component&));
}  // namespace detail

template <class T>
T* GameObject::AddComponent() {
  return static_cast<T*>(detail::AttachComponent(this, std::make_unique<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& component : components_) {
    if (component->destroyPending_) continue;
    if (T* match = detail::As<T>(component.get())) return match;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (const auto& child : children_) {
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  if (!includeInactive && !activeInHierarchy_) return found;
  for (const auto& component : components_) {
    if (T* match = detail::As<T>(component.get())) found.push_back(match);
  }
  for (const auto& child : children_) {
    auto below = child->GetComponentsInChildren<T>(includeInactive);
    found.insert(found.end(), below.begin(), below.end());
  }
  return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* object = this; object; object = object->parent_) {
    if (T* match = object->GetComponent<T>()) return match;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren() const {
  return gameObject->GetComponentInChildren<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject->GetComponentInParent<T>();
}

template <class T>
T* FindObjectOfType() {
  return detail::As<T>(detail::FindFirstActive(&detail::IsA<T>));
}

}  // namespace curbside
