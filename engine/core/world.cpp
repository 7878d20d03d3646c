#include "engine/core/world.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "engine/core/frame_systems_internal.h"
#include "engine/core/schedule.h"
#include "platform/engine/application.h"
#include "platform/engine/reflection.h"

namespace curbside::detail {

namespace {

void CollectSubtree(GameObject* object, std::vector<GameObject*>& out) {
  out.push_back(object);
  for (int i = 0; i < object->transform->childCount(); ++i) {
    CollectSubtree(object->transform->GetChild(i)->gameObject, out);
  }
}

std::vector<GameObject*> Subtree(GameObject* object) {
  std::vector<GameObject*> objects;
  CollectSubtree(object, objects);
  return objects;
}

std::vector<Component*> ComponentsOf(GameObject* object) {
  std::vector<Component*> components;
  for (const auto& component : object->components()) components.push_back(component.get());
  return components;
}

bool ParentActive(bool inWorld, const GameObject* parent) {
  return parent ? parent->activeInHierarchy() : inWorld;
}

}  // namespace

World& World::Get() {
  static World world;
  return world;
}

void World::LogCallbackException(Component* component, const char* what) {
  const std::string where = "Exception in " + component->type().name + "." + what;
  try {
    throw;
  } catch (const std::exception& error) {
    Debug::LogError(where + ": " + error.what());
  } catch (...) {
    Debug::LogError(where);
  }
}

bool World::IsDoomed(const Component* component) {
  if (component->destroyPending_) return true;
  for (const GameObject* object = component->gameObject; object; object = object->parent_) {
    if (object->destroyPending_) return true;
  }
  return false;
}

bool World::IsTearingDown(const Component* component) {
  for (const GameObject* object = component->gameObject; object; object = object->parent_) {
    if (object->tearingDown_) return true;
  }
  return false;
}

GameObject* World::AddSceneRoot(std::unique_ptr<GameObject> root) {
  GameObject* added = root.get();
  added->inWorld_ = true;
  sceneRoots_.push_back(std::move(root));
  PropagateActive(added);
  return added;
}

void World::ReplaceScene(const std::string& name, std::vector<std::unique_ptr<GameObject>> roots) {
  NotifySceneUnloading();
  DestroySceneRoots();
  sceneName_ = name;
  std::vector<GameObject*> added;
  for (auto& root : roots) {
    root->inWorld_ = true;
    added.push_back(root.get());
    sceneRoots_.push_back(std::move(root));
  }
  // Every Awake and OnEnable of the new scene runs before any Start, since
  // Start waits for the next frame's pass.
  for (GameObject* root : added) PropagateActive(root);
}

void World::Clear() {
  NotifySceneUnloading();
  for (const auto& root : keptRoots_) QueueDestroy(root.get());
  DestroySceneRoots();
  sceneName_.clear();
}

void World::DestroySceneRoots() {
  // An OnDestroy may create objects; they belong to the scene that is going.
  for (int round = 0; round < kMaxDestroyRounds && !sceneRoots_.empty(); ++round) {
    for (const auto& root : sceneRoots_) QueueDestroy(root.get());
    FlushDestroys();
  }
  if (!sceneRoots_.empty()) {
    Debug::LogError("Objects kept creating objects while their scene was unloaded");
  }
}

std::vector<GameObject*> World::AllRoots() const {
  std::vector<GameObject*> roots;
  for (const auto& root : sceneRoots_) roots.push_back(root.get());
  for (const auto& root : keptRoots_) roots.push_back(root.get());
  return roots;
}

GameObject* World::FindByPath(const std::string& path) const {
  std::string trimmed = path;
  if (!trimmed.empty() && trimmed.front() == '/') trimmed.erase(0, 1);
  const std::size_t slash = trimmed.find('/');
  const std::string rootName = trimmed.substr(0, slash);
  for (GameObject* root : AllRoots()) {
    if (root->destroyPending_ || root->name != rootName) continue;
    if (slash == std::string::npos) return root;
    if (Transform* found = root->transform->Find(trimmed.substr(slash + 1))) {
      return found->gameObject;
    }
  }
  return nullptr;
}

void World::Keep(GameObject* object) {
  if (object->parent_) {
    Debug::LogError("DontDestroyOnLoad only works for root objects: " + object->path());
    return;
  }
  auto found = std::find_if(sceneRoots_.begin(), sceneRoots_.end(),
                            [object](const auto& root) { return root.get() == object; });
  if (found == sceneRoots_.end()) return;
  keptRoots_.push_back(std::move(*found));
  sceneRoots_.erase(found);
}

void World::QueueDestroy(GameObject* object) {
  if (object->destroyPending_) return;
  object->destroyPending_ = true;
  objectDestroyQueue_.push_back(object);
}

void World::QueueDestroy(Component* component) {
  if (component->destroyPending_) return;
  if (component == component->gameObject->transform) {
    Debug::LogError("A Transform cannot be destroyed on its own: " + component->gameObject->path());
    return;
  }
  component->destroyPending_ = true;
  componentDestroyQueue_.push_back(component);
}

void World::FlushDestroys() {
  // OnDestroy may destroy further objects; keep going until nothing is queued.
  while (!objectDestroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (const auto& ref : components) {
      Component* component = ref.get();
      if (!component) continue;
      component->schedule_.reset();
      if (component->live_) {
        component->live_ = false;
        Guard(component, "OnDisable", [component] { component->OnDisable(); });
      }
      if (component->awoken_)
        Guard(component, "OnDestroy", [component] { component->OnDestroy(); });
      Unregister({component});
      auto& owned = component->gameObject->components_;
      auto found = std::find_if(owned.begin(), owned.end(),
                                [component](const auto& c) { return c.get() == component; });
      if (found != owned.end()) owned.erase(found);
    }
    auto objects = std::move(objectDestroyQueue_);
    objectDestroyQueue_.clear();
    for (const auto& ref : objects) {
      if (GameObject* object = ref.get()) DestroyTree(object);
    }
  }
}

void World::DestroyTree(GameObject* object) {
  // Teardown callbacks may add components or children to the dying tree;
  // repeat until every component in it has had its OnDisable and OnDestroy.
  std::unordered_set<Component*> tornDown;
  for (int round = 0; round < kMaxDestroyRounds; ++round) {
    std::vector<Component*> fresh;
    for (GameObject* member : Subtree(object)) {
      member->destroyPending_ = true;
      member->tearingDown_ = true;
      for (Component* component : ComponentsOf(member)) {
        if (!tornDown.count(component)) fresh.push_back(component);
      }
    }
    if (fresh.empty()) break;
    for (Component* component : fresh) {
      component->schedule_.reset();
      if (component->live_) {
        component->live_ = false;
        Guard(component, "OnDisable", [component] { component->OnDisable(); });
      }
    }
    for (Component* component : fresh) {
      if (component->awoken_)
        Guard(component, "OnDestroy", [component] { component->OnDestroy(); });
      component->schedule_.reset();
      tornDown.insert(component);
    }
  }
  const std::vector<GameObject*> objects = Subtree(object);
  std::vector<Component*> removed;
  for (GameObject* member : objects) {
    for (Component* component : ComponentsOf(member)) removed.push_back(component);
  }
  Unregister(removed);
  // Every handle reads null from this moment, before any memory goes.
  for (Component* component : removed) component->lifeline_->object = nullptr;
  for (GameObject* member : objects) member->lifeline_->object = nullptr;
  Detach(object).reset();
}

std::unique_ptr<GameObject> World::Detach(GameObject* object) {
  auto take = [object](std::vector<std::unique_ptr<GameObject>>& list) {
    std::unique_ptr<GameObject> taken;
    auto found = std::find_if(list.begin(), list.end(),
                              [object](const auto& entry) { return entry.get() == object; });
    if (found != list.end()) {
      taken = std::move(*found);
      list.erase(found);
    }
    return taken;
  };
  std::unique_ptr<GameObject> owned;
  if (object->parent_) {
    owned = take(object->parent_->children_);
  } else {
    owned = take(sceneRoots_);
    if (!owned) owned = take(keptRoots_);
  }
  object->parent_ = nullptr;
  return owned;
}

void World::Unregister(const std::vector<Component*>& removed) {
  if (removed.empty()) return;
  for (Component* component : removed) component->destroyPending_ = true;
  std::erase_if(live_, [](Component* component) { return component->destroyPending_; });
}

void World::PropagateActive(GameObject* object) {
  const std::vector<GameObject*> objects = Subtree(object);
  std::vector<GameObject*> deactivated;
  std::vector<GameObject*> activated;
  for (GameObject* member : objects) {
    const bool was = member->activeInHierarchy_;
    const bool now = member->activeSelf_ && ParentActive(member->inWorld_, member->parent_);
    member->activeInHierarchy_ = now;
    if (was && !now) deactivated.push_back(member);
    if (!was && now) activated.push_back(member);
  }
  for (GameObject* member : deactivated) {
    for (Component* component : ComponentsOf(member)) {
      component->StopAllCoroutines();
      Sync(component);
    }
  }
  for (GameObject* member : activated) {
    if (!member->activeInHierarchy_) continue;  // an earlier Awake switched it off again
    for (Component* component : ComponentsOf(member)) Sync(component);
  }
}

void World::Sync(Component* component) {
  GameObject* object = component->gameObject;
  if (IsTearingDown(component)) return;
  if (object->activeInHierarchy_ && !component->awoken_) {
    component->awoken_ = true;
    live_.push_back(component);
    Guard(component, "Awake", [component] { component->Awake(); });
  }
  const bool shouldBeLive =
      component->enabled_ && object->activeInHierarchy_ && !component->destroyPending_;
  if (shouldBeLive && !component->live_) {
    component->live_ = true;
    Guard(component, "OnEnable", [component] { component->OnEnable(); });
  } else if (!shouldBeLive && component->live_) {
    component->live_ = false;
    Guard(component, "OnDisable", [component] { component->OnDisable(); });
  }
}

void World::AdoptChild(GameObject* parent, std::unique_ptr<GameObject> child) {
  child->parent_ = parent;
  child->inWorld_ = false;
  parent->children_.push_back(std::move(child));
}

void World::MoveUnder(GameObject* object, GameObject* newParent) {
  for (const GameObject* above = newParent; above; above = above->parent_) {
    if (above == object) {
      Debug::LogError("Cannot move " + object->path() + " under itself or its own child");
      return;
    }
  }
  std::unique_ptr<GameObject> owned = Detach(object);
  if (!owned) return;
  if (newParent) {
    object->parent_ = newParent;
    object->inWorld_ = false;
    newParent->children_.push_back(std::move(owned));
  } else {
    object->inWorld_ = true;
    sceneRoots_.push_back(std::move(owned));
  }
  object->transform->MarkWorldStale();
  PropagateActive(object);
}

Component* World::Attach(GameObject* object, std::unique_ptr<Component> component) {
  Component* attached = component.get();
  attached->gameObject = object;
  attached->transform = object->transform;
  object->components_.push_back(std::move(component));
  if (object->activeInHierarchy_) Sync(attached);
  return attached;
}

template <class Pass>
void World::ForEachLive(const char* name, Pass pass) {
  snapshot_ = live_;
  for (Component* component : snapshot_) {
    if (component->destroyPending_ || !component->live_ || !component->started_) continue;
    Guard(component, name, [&] { pass(component); });
  }
}

void World::RunStarts() {
  snapshot_ = live_;
  for (Component* component : snapshot_) {
    if (component->started_ || !component->live_ || component->destroyPending_) continue;
    // An object destroyed in Awake never starts.
    if (IsDoomed(component)) continue;
    component->started_ = true;
    Guard(component, "Start", [component] { component->Start(); });
  }
}

void World::RunFixedUpdates() {
  ForEachLive("FixedUpdate", [](Component* c) { c->FixedUpdate(); });
}
void World::RunUpdates() {
  ForEachLive("Update", [](Component* c) { c->Update(); });
}
void World::RunLateUpdates() {
  ForEachLive("LateUpdate", [](Component* c) { c->LateUpdate(); });
}
void World::RunOnGUI() {
  ForEachLive("OnGUI", [](Component* c) { c->OnGUI(); });
}

}  // namespace curbside::detail
