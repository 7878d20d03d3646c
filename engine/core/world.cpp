/*
 * Carries game objects and their components from entering the world through the frame passes to
 * destruction. AddSceneRoot and ReplaceScene take in roots, PropagateActive works out which
 * objects are active, and Sync brings components in line, registering them for the passes on first
 * activation. Destruction is queued by QueueDestroy and carried out by FlushDestroys, which runs
 * the callbacks, clears the handles and frees memory last. Callbacks can call back into this code,
 * so loops walk copies, flags are set before calls, and lists are cleaned up only when the
 * outermost flush ends.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "engine/core/schedule.h"
#include "engine/core/service.h"
#include "platform/engine/application.h"

namespace curbside::detail {

namespace {

// Parents come before their children; PropagateActive needs this order to work out a child's state
// from its parent's new one.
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

// A copy, so that callbacks may add or remove components while the caller walks it.
std::vector<Component*> ComponentsOf(GameObject* object) {
  std::vector<Component*> components;
  for (const auto& component : object->components()) components.push_back(component.get());
  return components;
}

// A root has no parent to ask, so it counts as active above once it is in the world.
bool ParentActive(bool inWorld, const GameObject* parent) {
  return parent ? parent->activeInHierarchy() : inWorld;
}

// TakeRoot leaves null slots until the lists are compacted, so a list that is not empty may still
// hold no root.
bool HasRoots(const std::vector<std::unique_ptr<GameObject>>& list) {
  return std::any_of(list.begin(), list.end(), [](const auto& root) { return root != nullptr; });
}

std::size_t Index(FrameCallback callback) {
  return static_cast<std::size_t>(callback);
}

}  // namespace

World& World::Get() {
  return Service<World>::Get();
}

World::~World() {
  // The services the hook would tell are gone by now.
  sceneUnloading_ = nullptr;
  Clear();
}

void World::LogCallbackException(Component* component, const char* what) {
  const std::string where = "Exception in " + component->type().name + "." + what;
  try {
    // Rethrows the exception being handled to learn its type, so this may be called only from
    // inside a catch block.
    throw;
  } catch (const std::exception& error) {
    Debug::LogError(where + ": " + error.what());
  } catch (...) {
    Debug::LogError(where);
  }
}

bool World::IsDoomed(const Component* component) {
  if (component->destroyPending_) return true;
  // Queueing an object marks that object alone, not its children, so the ancestors have to be
  // asked too.
  for (const GameObject* object = component->gameObject; object; object = object->parent_) {
    if (object->destroyPending_) return true;
  }
  return false;
}

bool World::IsTearingDown(const Component* component) {
  // A child added during teardown does not carry the flag yet, but the dying object above it does.
  for (const GameObject* object = component->gameObject; object; object = object->parent_) {
    if (object->tearingDown_) return true;
  }
  return false;
}

void World::AddRoot(RootList& list, std::unique_ptr<GameObject> root) {
  // The slot is the index the root is about to get; TakeRoot and Keep use it to find the root
  // without a search.
  root->rootSlot_ = list.size();
  list.push_back(std::move(root));
}

GameObject* World::AddSceneRoot(std::unique_ptr<GameObject> root) {
  GameObject* added = root.get();
  // Must be set before PropagateActive, which would otherwise treat the root as inactive and wake
  // nothing.
  added->inWorld_ = true;
  AddRoot(sceneRoots_, std::move(root));
  PropagateActive(added);
  return added;
}

void World::ReplaceScene(const std::string& name, std::vector<std::unique_ptr<GameObject>> roots) {
  // The hook runs while the old scene's objects still exist.
  if (sceneUnloading_) sceneUnloading_();
  DestroySceneRoots();
  sceneName_ = name;
  std::vector<GameObject*> added;
  for (auto& root : roots) {
    root->inWorld_ = true;
    // All roots are listed before the first Awake runs, so an Awake can already find objects of
    // any other new root.
    added.push_back(root.get());
    AddRoot(sceneRoots_, std::move(root));
  }
  // Every Awake and OnEnable of the new scene runs before any Start, since
  // Start waits for the next frame's pass.
  for (GameObject* root : added) PropagateActive(root);
}

void World::Clear() {
  if (sceneUnloading_) sceneUnloading_();
  for (const auto& root : keptRoots_) {
    if (root) QueueDestroy(root.get());
  }
  DestroySceneRoots();
  sceneName_.clear();
}

void World::DestroySceneRoots() {
  // An OnDestroy may create objects; they belong to the scene that is going.
  for (int round = 0; round < kMaxDestroyRounds && HasRoots(sceneRoots_); ++round) {
    // QueueDestroy only marks and queues; no callback runs here that could change the list being
    // walked.
    for (const auto& root : sceneRoots_) {
      if (root) QueueDestroy(root.get());
    }
    FlushDestroys();
  }
  if (HasRoots(sceneRoots_)) {
    Debug::LogError("Objects kept creating objects while their scene was unloaded");
  }
}

std::vector<GameObject*> World::AllRoots() const {
  // Scene roots come first, so a path that matches in both lists finds the scene's object.
  std::vector<GameObject*> roots;
  for (const auto& root : sceneRoots_) {
    if (root) roots.push_back(root.get());
  }
  for (const auto& root : keptRoots_) {
    if (root) roots.push_back(root.get());
  }
  return roots;
}

GameObject* World::FindByPath(const std::string& path) const {
  const bool absolute = !path.empty() && path.front() == '/';
  // The leading slash is only dropped: "/Car/Door" and "Car/Door" both start at the roots.
  return FindInRoots(AllRoots(), absolute ? path.substr(1) : path);
}

GameObject* World::FindInRoots(const std::vector<GameObject*>& roots, const std::string& path) {
  const std::size_t slash = path.find('/');
  const std::string rootName = path.substr(0, slash);
  for (GameObject* root : roots) {
    if (root->destroyPending_ || root->name != rootName) continue;
    if (slash == std::string::npos) return root;
    // When this root lacks the rest of the path, the search goes on to other roots with the same
    // name.
    if (Transform* found = root->transform->Find(path.substr(slash + 1))) {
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
  const std::size_t slot = object->rootSlot_;
  // A root that is already kept, or not in the world yet, is not at its slot in the scene list and
  // stays where it is.
  if (slot >= sceneRoots_.size() || sceneRoots_[slot].get() != object) return;
  AddRoot(keptRoots_, TakeRoot(object));
}

void World::QueueDestroy(GameObject* object) {
  if (object->destroyPending_) return;
  // Marked at once, so searches by path skip the object and a second request does not queue it
  // twice; the callbacks wait for FlushDestroys.
  object->destroyPending_ = true;
  objectDestroyQueue_.push_back(object);
}

void World::QueueDestroy(Component* component) {
  if (component->destroyPending_) return;
  // Every walk over the tree reaches children through the object's transform, so it goes only with
  // its object.
  if (component == component->gameObject->transform) {
    Debug::LogError("A Transform cannot be destroyed on its own: " + component->gameObject->path());
    return;
  }
  component->destroyPending_ = true;
  componentDestroyQueue_.push_back(component);
}

void World::FlushDestroys() {
  // A callback may start a flush of its own; the depth tells the outermost one, which alone frees
  // memory.
  ++flushDepth_;
  // OnDestroy may destroy further objects; keep going until nothing is queued.
  while (!objectDestroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // The queue is taken out before the walk, because callbacks may queue more; those are handled
    // in the next round.
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (const auto& ref : components) {
      Component* component = ref.get();
      // The component may have gone already, in a nested flush or with its object.
      if (!component) continue;
      component->schedule_.reset();
      if (component->live_) {
        // Cleared before the call, so a Sync from within OnDisable does not call it a second time.
        component->live_ = false;
        Guard(component, "OnDisable", [component] { component->OnDisable(); });
      }
      // A component that never had its Awake gets no OnDestroy.
      if (component->awoken_)
        Guard(component, "OnDestroy", [component] { component->OnDestroy(); });
      Unregister(component);
      component->lifeline_->object = nullptr;
      auto& owned = component->gameObject->components_;
      auto found = std::find_if(owned.begin(), owned.end(),
                                [component](const auto& c) { return c.get() == component; });
      if (found != owned.end()) {
        // Ownership moves to the dead list instead of ending here, since a function of this
        // component may still be on the call stack.
        deadComponents_.push_back(std::move(*found));
        owned.erase(found);
      }
    }
    auto objects = std::move(objectDestroyQueue_);
    objectDestroyQueue_.clear();
    for (const auto& ref : objects) {
      if (GameObject* object = ref.get()) DestroyTree(object);
    }
  }
  if (--flushDepth_ > 0) return;
  // Must come before the dead lists are cleared: it reads registered_ through plain pointers to
  // components that are about to be freed.
  CompactLists();
  deadComponents_.clear();
  deadObjects_.clear();
}

void World::DestroyTree(GameObject* object) {
  // Teardown callbacks may add components or children to the dying tree;
  // repeat until every component in it has had its OnDisable and OnDestroy.
  std::unordered_set<Component*> tornDown;
  for (int round = 0; round < kMaxDestroyRounds; ++round) {
    std::vector<Component*> fresh;
    for (GameObject* member : Subtree(object)) {
      // Set anew in each round, so that objects added by the previous round's callbacks are marked
      // too.
      member->destroyPending_ = true;
      member->tearingDown_ = true;
      for (Component* component : ComponentsOf(member)) {
        if (!tornDown.count(component)) fresh.push_back(component);
      }
    }
    if (fresh.empty()) break;
    // Every OnDisable of the round runs before the first OnDestroy, so no component is disabled
    // after a neighbour of the same round was destroyed.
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
      // OnDisable or OnDestroy may have started a coroutine or an invoke, so the schedule is
      // dropped again.
      component->schedule_.reset();
      tornDown.insert(component);
    }
  }
  // Collected again, because the callbacks may have changed the tree since the last round.
  const std::vector<GameObject*> objects = Subtree(object);
  // Every handle reads null from this moment, before any memory goes.
  for (GameObject* member : objects) {
    for (Component* component : ComponentsOf(member)) {
      Unregister(component);
      component->lifeline_->object = nullptr;
    }
    member->lifeline_->object = nullptr;
  }
  if (auto owned = Detach(object)) deadObjects_.push_back(std::move(owned));
}

std::unique_ptr<GameObject> World::TakeRoot(GameObject* root) {
  for (RootList* list : {&sceneRoots_, &keptRoots_}) {
    const std::size_t slot = root->rootSlot_;
    // The slot number does not tell which list it belongs to, so the pointer there is compared as
    // well.
    if (slot < list->size() && (*list)[slot].get() == root) {
      listsStale_ = true;
      // The slot is left null rather than erased, which keeps the rootSlot_ of the roots after it
      // valid until CompactRoots.
      return std::move((*list)[slot]);
    }
  }
  return nullptr;
}

std::unique_ptr<GameObject> World::Detach(GameObject* object) {
  std::unique_ptr<GameObject> owned;
  if (GameObject* parent = object->parent_) {
    auto& siblings = parent->children_;
    auto found = std::find_if(siblings.begin(), siblings.end(),
                              [object](const auto& entry) { return entry.get() == object; });
    if (found != siblings.end()) {
      owned = std::move(*found);
      siblings.erase(found);
    }
  } else {
    owned = TakeRoot(object);
  }
  object->parent_ = nullptr;
  return owned;
}

void World::Register(Component* component) {
  component->registered_ = true;
  // Serials rise in the order of waking. Lists that are appended to here are therefore sorted by
  // serial, which FindFirstActive relies on.
  component->awakeSerial_ = ++nextAwakeSerial_;
  if (component->typeId_ < 0) component->typeId_ = component->type().id;
  const ComponentType& type = component->type();
  for (std::size_t i = 0; i < callers_.size(); ++i) {
    // Only components whose type overrides a callback are listed for it, so the others cost its
    // pass nothing.
    if (type.Overrides(static_cast<FrameCallback>(i))) callers_[i].push_back(component);
  }
  const auto slot = static_cast<std::size_t>(component->typeId_);
  if (slot >= byType_.size()) byType_.resize(slot + 1);
  byType_[slot].push_back(component);
  unstarted_.push_back(component);
  // A schedule made before Awake could not be listed then, as ListForSchedule turns away
  // unregistered components.
  if (component->schedule_) ListForSchedule(component);
}

void World::Unregister(Component* component) {
  component->destroyPending_ = true;
  if (!component->registered_) return;
  component->registered_ = false;
  // Only flags are set here, because a pass may be walking the lists; CompactLists removes the
  // entry later.
  listsStale_ = true;
}

void World::ListForSchedule(Component* component) {
  if (!component->registered_ || component->listedForSchedule_) return;
  component->listedForSchedule_ = true;
  // Kept in awake order, as the passes walk it; nearly always an append.
  auto at = std::upper_bound(
      scheduled_.begin(), scheduled_.end(), component->awakeSerial_,
      [](std::uint64_t serial, const Component* listed) { return serial < listed->awakeSerial_; });
  scheduled_.insert(at, component);
}

void World::CompactRoots(RootList& list) {
  std::erase(list, nullptr);
  // Erasing the nulls shifts the rest down: from null, A, B, root A moves to slot 0 and B to 1.
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->rootSlot_ = i;
}

void World::CompactLists() {
  // Set by Unregister and TakeRoot; a flush that removed nothing skips the walk over all lists.
  if (!listsStale_) return;
  listsStale_ = false;
  auto gone = [](const Component* component) { return !component->registered_; };
  for (auto& list : callers_) std::erase_if(list, gone);
  for (auto& list : byType_) std::erase_if(list, gone);
  std::erase_if(unstarted_, gone);
  std::erase_if(scheduled_, gone);
  CompactRoots(sceneRoots_);
  CompactRoots(keptRoots_);
}

const std::vector<Component*>& World::ComponentsOfType(const ComponentType& type) const {
  const auto slot = static_cast<std::size_t>(type.id);
  // A type without components gets an empty list. Growing byType_ may move the lists, so the
  // returned reference must not be held while new types may be added.
  if (slot >= byType_.size()) byType_.resize(slot + 1);
  return byType_[slot];
}

Component* World::FindFirstActive(bool (*matches)(const Component&)) const {
  Component* first = nullptr;
  for (const auto& list : byType_) {
    auto listed = std::find_if(list.begin(), list.end(), IsListed);
    // One type per list: the first entry answers for all.
    if (listed == list.end() || !matches(**listed)) continue;
    auto active = std::find_if(listed, list.end(), [](const Component* component) {
      return IsListed(component) && component->gameObject->activeInHierarchy();
    });
    if (active == list.end()) continue;
    // Each list is in awake order, so its first active entry is its oldest; the lowest serial
    // among them wins. With 8 from one type and 5 from another, 5 is returned.
    if (!first || (*active)->awakeSerial_ < first->awakeSerial_) first = *active;
  }
  return first;
}

void World::PropagateActive(GameObject* object) {
  const std::vector<GameObject*> objects = Subtree(object);
  std::vector<GameObject*> deactivated;
  std::vector<GameObject*> activated;
  for (GameObject* member : objects) {
    const bool was = member->activeInHierarchy_;
    const bool now = member->activeSelf_ && ParentActive(member->inWorld_, member->parent_);
    // All flags of the subtree are updated before any callback runs, so no callback sees it half
    // switched.
    member->activeInHierarchy_ = now;
    if (was && !now) deactivated.push_back(member);
    if (!was && now) activated.push_back(member);
  }
  for (GameObject* member : deactivated) {
    for (Component* component : ComponentsOf(member)) {
      // Coroutines stop even on a disabled component, for which Sync would call nothing.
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
  // A dying object gets no further Awake, OnEnable or OnDisable from here; DestroyTree runs its
  // last callbacks itself.
  if (IsTearingDown(component)) return;
  if (object->activeInHierarchy_ && !component->awoken_) {
    // Set before the call, so a Sync caused by Awake does not run Awake again.
    component->awoken_ = true;
    // Registered before Awake, so that the component can already be found by type from inside it.
    Register(component);
    Guard(component, "Awake", [component] { component->Awake(); });
  }
  // Worked out after Awake, which may have disabled or destroyed the component or switched its
  // object off.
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
  // The flag counts for roots only; a child follows its parent's state. No callback runs here, so
  // the child wakes when PropagateActive next reaches it.
  child->inWorld_ = false;
  parent->children_.push_back(std::move(child));
}

void World::MoveUnder(GameObject* object, GameObject* newParent) {
  // The walk starts at the new parent itself, so moving an object under itself is refused like
  // moving it under a descendant. A loop would make every walk up the tree endless.
  for (const GameObject* above = newParent; above; above = above->parent_) {
    if (above == object) {
      Debug::LogError("Cannot move " + object->path() + " under itself or its own child");
      return;
    }
  }
  std::unique_ptr<GameObject> owned = Detach(object);
  // Nothing is owned here when the object is a root that was never handed to the world; it is left
  // as it was.
  if (!owned) return;
  if (newParent) {
    object->parent_ = newParent;
    object->inWorld_ = false;
    newParent->children_.push_back(std::move(owned));
  } else {
    object->inWorld_ = true;
    AddRoot(sceneRoots_, std::move(owned));
  }
  // The local values stay, but the world values now depend on another parent, as does the active
  // state below.
  object->transform->MarkWorldStale();
  PropagateActive(object);
}

Component* World::Attach(GameObject* object, std::unique_ptr<Component> component) {
  Component* attached = component.get();
  attached->gameObject = object;
  attached->transform = object->transform;
  attached->typeId_ = attached->type().id;
  object->components_.push_back(std::move(component));
  // On an inactive object Awake waits until PropagateActive finds the object active.
  if (object->activeInHierarchy_) Sync(attached);
  return attached;
}

// Runs one callback over a copy of its list, so components registered during the pass wait for the
// next one.
template <class Pass>
void World::ForEachListed(FrameCallback callback, const char* name, Pass pass) {
  snapshot_ = callers_[Index(callback)];
  for (Component* component : snapshot_) {
    // Checked just before each call, since an earlier callback of the same pass may have disabled
    // or destroyed the component. No frame callback runs before Start.
    if (!component->registered_ || component->destroyPending_ || !component->live_ ||
        !component->started_)
      continue;
    Guard(component, name, [&] { pass(component); });
  }
}

void World::RunStarts() {
  snapshot_ = unstarted_;
  for (Component* component : snapshot_) {
    if (component->started_ || !component->live_ || component->destroyPending_) continue;
    // An object destroyed in Awake never starts.
    if (IsDoomed(component)) continue;
    // Set before the call, so a Start that throws is not run again.
    component->started_ = true;
    Guard(component, "Start", [component] { component->Start(); });
  }
  // Components skipped while disabled or inactive stay listed, and get their Start in the first
  // pass that finds them live.
  std::erase_if(unstarted_, [](const Component* component) { return component->started_; });
}

// Like the passes below, this calls components in the order they woke, as Register appends to each
// list.
void World::RunFixedUpdates() {
  ForEachListed(FrameCallback::FixedUpdate, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
}
void World::RunUpdates() {
  ForEachListed(FrameCallback::Update, "Update", [](Component* c) { c->Update(); });
}
void World::RunLateUpdates() {
  ForEachListed(FrameCallback::LateUpdate, "LateUpdate", [](Component* c) { c->LateUpdate(); });
}
void World::RunOnGUI() {
  ForEachListed(FrameCallback::OnGUI, "OnGUI", [](Component* c) { c->OnGUI(); });
}

}  // namespace curbside::detail
