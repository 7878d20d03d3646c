// The objects that exist: the running scene's roots and the kept roots, the
// registry of awoken components, and the lifecycle rules that tie them
// together (activation, callbacks, deferred destroys, scene replacement).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/object.h"

namespace curbside::detail {

class World {
 public:
  static World& Get();

  // Makes a built tree a root of the running scene and activates it.
  GameObject* AddSceneRoot(std::unique_ptr<GameObject> root);
  // Replaces the running scene's roots (the kept roots stay).
  void ReplaceScene(const std::string& name, std::vector<std::unique_ptr<GameObject>> roots);
  // Destroys everything, kept roots included, and forgets the scene name.
  void Clear();

  const std::string& sceneName() const { return sceneName_; }
  // Running-scene roots first, then kept roots.
  std::vector<GameObject*> AllRoots() const;
  GameObject* FindByPath(const std::string& path) const;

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

  // Frame passes.
  void RunStarts();
  void RunFixedUpdates();
  void RunUpdates();
  void RunCoroutines();
  void RunInvokes();
  void RunLateUpdates();
  void RunOnGUI();

  // Awoken components, awake order; valid until the next flush.
  const std::vector<Component*>& liveComponents() const { return live_; }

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
  void DestroySceneRoots();
  void Unregister(const std::vector<Component*>& removed);
  void DestroyTree(GameObject* object);
  std::unique_ptr<GameObject> Detach(GameObject* object);
  template <class Pass>
  void ForEachLive(const char* name, Pass pass);

  std::string sceneName_;
  std::vector<std::unique_ptr<GameObject>> sceneRoots_;
  std::vector<std::unique_ptr<GameObject>> keptRoots_;
  std::vector<Component*> live_;
  std::vector<Component*> snapshot_;
  std::vector<Ref<GameObject>> objectDestroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
};

}  // namespace curbside::detail
