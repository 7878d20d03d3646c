/*
 * Implements the object tree: game objects own their components and children, and components point
 * back at their object. Changes that affect the running scene, such as activation, attachment and
 * destruction, are handed to World, which does the bookkeeping. Searches walk the tree directly or
 * ask World for the roots.
 */
#include "platform/engine/object.h"

#include <algorithm>

#include "engine/core/schedule.h"
#include "engine/core/world.h"
#include "platform/engine/reflection.h"

namespace curbside {

using detail::World;

// The lifeline is a separate shared block, so whoever shares it can outlive the object and find a
// null pointer there once the destructor has run.
Object::Object() : lifeline_(std::make_shared<detail::Lifeline>()) {
  lifeline_->object = this;
}

Object::~Object() {
  lifeline_->object = nullptr;
}

Component::Component() = default;

// Defined here, where schedule.h is included, because destroying the owned Schedule needs its
// complete type.
Component::~Component() = default;

void Component::SetEnabled(bool value) {
  // Setting the same value again stops here, so World syncs the component only on a real change.
  if (enabled_ == value) return;
  enabled_ = value;
  World::Get().Sync(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject->activeInHierarchy();
}

GameObject::GameObject(std::string objectName)
    : name(std::move(objectName)), transform(new Transform) {
  // The component list takes ownership of the raw pointer; the transform member stays a plain
  // shortcut to it. The transform is wired by hand here, including the type id that GetComponent
  // compares, rather than going through AttachComponent.
  components_.emplace_back(transform);
  transform->typeId_ = Transform::StaticType().id;
  transform->gameObject = this;
  transform->transform = transform;
}

GameObject::~GameObject() {
  // Children first, then own components, so no component outlives its object.
  children_.clear();
  components_.clear();
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  World::Get().PropagateActive(this);
}

Component* GameObject::AddComponent(const ComponentType& type) {
  return detail::AttachComponent(this, type.create());
}

Component* GameObject::GetComponent(const std::string& typeName) const {
  // The name is resolved to a type id once, and an unknown name gives null. The match is on the
  // exact id, and a component waiting to be destroyed is passed over.
  const ComponentType* wanted = ComponentType::Find(typeName);
  if (!wanted) return nullptr;
  for (const auto& component : components_) {
    if (!component->destroyPending_ && component->typeId_ == wanted->id) return component.get();
  }
  return nullptr;
}

std::string GameObject::path() const {
  // Climbs to the root and joins names on the way back, giving for example "Level/Door/Handle".
  return parent_ ? parent_->path() + "/" + name : name;
}

GameObject* GameObject::Create(const std::string& objectName) {
  return World::Get().AddSceneRoot(std::make_unique<GameObject>(objectName));
}

GameObject* GameObject::Find(const std::string& objectPath) {
  return World::Get().FindByPath(objectPath);
}

namespace {
void CollectTagged(GameObject* object, const std::string& tag, std::vector<GameObject*>& out) {
  // An inactive object ends the search of its whole branch, since nothing below it can be active.
  // Parents are added before their children.
  if (!object->activeInHierarchy()) return;
  if (object->tag == tag) out.push_back(object);
  for (int i = 0; i < object->transform->childCount(); ++i) {
    CollectTagged(object->transform->GetChild(i)->gameObject, tag, out);
  }
}
}  // namespace

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> found;
  for (GameObject* root : World::Get().AllRoots()) CollectTagged(root, tag, found);
  return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  const auto found = FindGameObjectsWithTag(tag);
  return found.empty() ? nullptr : found.front();
}

void Destroy(GameObject* object) {
  // Null is ignored, and the object is only queued here, so it still exists when this returns.
  if (object) World::Get().QueueDestroy(object);
}

void Destroy(Component* component) {
  if (component) World::Get().QueueDestroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
  if (object) World::Get().Keep(object);
}

namespace detail {

Component* FindFirstActive(bool (*matches)(const Component&)) {
  return World::Get().FindFirstActive(matches);
}

Component* AttachComponent(GameObject* object, std::unique_ptr<Component> component) {
  return World::Get().Attach(object, std::move(component));
}

}  // namespace detail

}  // namespace curbside
