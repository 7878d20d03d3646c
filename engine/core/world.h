// The objects that exist: the running scene's roots and the kept roots, the
// lists of awoken components, and the lifecycle rules that tie them together
// (activation, callbacks, deferred destroys, scene replacement).
//
// Components enter the lists at Awake, in awake order, which every pass
// follows: one list per frame callback holding only the components whose
// class overrides it, one list per component type for lookups, the
// components still to start and those with sequences or invokes. A frame
// therefore costs nothing for a component that overrides nothing. Destroyed
// components leave every list at the end of the flush that destroyed them,
// in one pass, so unloading a scene is linear in its size.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/reflection.h"

namespace curbside::detail {

class World {
 public:
  // The world of the running engine.
  static World& Get();

  World() = default;
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Makes a built tree a root of the running scene and activates it.
  GameObject* AddSceneRoot(std::unique_ptr<GameObject> root);
  // Replaces the running scene's roots (the kept roots stay).
  void ReplaceScene(const std::string& name, std::vector<std::unique_ptr<GameObject>> roots);
  // Destroys everything, kept roots included, and forgets the scene name.
  void Clear();
  // Called with the running scene about to be replaced or the world cleared.
  void SetSceneUnloadingHook(std::function<void()> hook) { sceneUnloading_ = std::move(hook); }

  const std::string& sceneName() const { return sceneName_; }
  // Running-scene roots first, then kept roots.
  std::vector<GameObject*> AllRoots() const;
  // "/Root/Child" or "Root/Child", among every root of the world.
  GameObject* FindByPath(const std::string& path) const;
  // "Root/Child/Grandchild" under one of `roots`; objects waiting to be
  // destroyed are not found.
  static GameObject* FindInRoots(const std::vector<GameObject*>& roots, const std::string& path);

  void Keep(GameObject* object);
  void QueueDestroy(GameObject* object);
  void QueueDestroy(Component* component);
  void FlushDestroys();

  // Brings activeInHierarchy of the subtree up to date and runs the callbacks.
  void PropagateActive(GameObject* object);
  // Links a child into a tree that is being built outside the world.
  static void AdoptChild(GameObject* parent, std::unique_ptr<GameObject> child);
  // Reparents, keeping ownership right.
  void MoveUnder(GameObject* object, GameObject* newParent);
  Component* Attach(GameObject* object, std::unique_ptr<Component> component);
  // Brings a component's Awake/OnEnable/OnDisable state in line with its flags.
  void Sync(Component* component);
  // The component has sequences or invokes for the passes to look at.
  void ListForSchedule(Component* component);

  // Frame passes.
  void RunStarts();
  void RunFixedUpdates();
  void RunUpdates();
  void RunCoroutines();
  void RunInvokes();
  void RunLateUpdates();
  void RunOnGUI();

  // Awoken components of exactly this type, awake order; skip those for
  // which IsListed is false (destroyed during the flush that is running).
  const std::vector<Component*>& ComponentsOfType(const ComponentType& type) const;
  // The first awoken component that matches, on an active object.
  Component* FindFirstActive(bool (*matches)(const Component&)) const;
  static bool IsListed(const Component* component) { return component->registered_; }

  // True once the component, its object or an object above it is to be
  // destroyed at the end of the frame; such a component never starts.
  static bool IsDoomed(const Component* component);
  // True while the component's object (or one above it) is being destroyed;
  // nothing on it wakes, enables or starts a sequence any more.
  static bool IsTearingDown(const Component* component);

  // Runs a callback; an exception is logged with the component and callback names.
  template <class Call>
  static void Guard(Component* component, const char* what, Call&& call) {
    try {
      call();
    } catch (...) {
      LogCallbackException(component, what);
    }
  }
  // Logs the exception being handled, naming the component and the callback.
  static void LogCallbackException(Component* component, const char* what);

 private:
  static constexpr int kMaxDestroyRounds = 16;
  using RootList = std::vector<std::unique_ptr<GameObject>>;
  void DestroySceneRoots();
  void Register(Component* component);
  void Unregister(Component* component);
  void DestroyTree(GameObject* object);
  std::unique_ptr<GameObject> Detach(GameObject* object);
  static void AddRoot(RootList& list, std::unique_ptr<GameObject> root);
  std::unique_ptr<GameObject> TakeRoot(GameObject* root);
  void CompactLists();
  static void CompactRoots(RootList& list);
  template <class Pass>
  void ForEachListed(FrameCallback callback, const char* name, Pass pass);

  std::string sceneName_;
  std::function<void()> sceneUnloading_;
  // Roots leave a hole (null) when they go; holes are closed at the end of
  // the flush, so a scene's worth of roots goes in linear time.
  RootList sceneRoots_;
  RootList keptRoots_;

  std::uint64_t nextAwakeSerial_ = 0;
  std::array<std::vector<Component*>, static_cast<std::size_t>(FrameCallback::kCount)> callers_;
  mutable std::vector<std::vector<Component*>> byType_;
  std::vector<Component*> unstarted_;
  std::vector<Component*> scheduled_;
  std::vector<Component*> snapshot_;
  bool listsStale_ = false;

  std::vector<Ref<GameObject>> objectDestroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  // What a flush destroyed stays allocated (every handle already reads
  // null) until the lists have let go of it at the end of the flush.
  std::vector<std::unique_ptr<GameObject>> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  int flushDepth_ = 0;
};

}  // namespace curbside::detail
