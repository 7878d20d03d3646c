/*
 * Keeps a list of registered frame systems and, for a given point in the frame, calls the matching
 * hook on them in registration order. The run and notify functions only choose the hook;
 * ForEachSystem holds the shared rules for list changes and errors during a pass. The list stores
 * bare pointers, so a system has to be removed before it is destroyed.
 */
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/frame_systems_internal.h"
#include "platform/engine/application.h"

namespace curbside::detail {

namespace {
std::vector<FrameSystem*>& Systems() {
  static std::vector<FrameSystem*> systems;
  return systems;
}

template <class Call>
void ForEachSystem(Call call) {
  // A system may register or remove others while running.
  const std::vector<FrameSystem*> current = Systems();
  for (FrameSystem* system : current) {
    // The copy may still name a system that an earlier one removed, and perhaps deleted, in this
    // pass, so the live list decides. A system added during the pass is not in the copy and waits
    // for the next pass.
    if (std::find(Systems().begin(), Systems().end(), system) == Systems().end()) continue;
    try {
      call(system);
    } catch (const std::exception& error) {
      Debug::LogError(std::string("Exception in a frame system: ") + error.what());
    }
  }
}
}  // namespace

void AddFrameSystem(FrameSystem* system) {
  Systems().push_back(system);
}

void RemoveFrameSystem(FrameSystem* system) {
  // Drops every entry for this pointer, so one removal also undoes a repeated registration.
  std::erase(Systems(), system);
}

void RunFrameStartSystems() {
  ForEachSystem([](FrameSystem* system) { system->FrameStart(); });
}

void RunFixedSystems(float seconds) {
  ForEachSystem([seconds](FrameSystem* system) { system->FixedStep(seconds); });
}

void RunAfterInvokeSystems() {
  ForEachSystem([](FrameSystem* system) { system->AfterInvokes(); });
}

void RunAfterLateUpdateSystems() {
  ForEachSystem([](FrameSystem* system) { system->AfterLateUpdate(); });
}

void NotifySceneUnloading() {
  ForEachSystem([](FrameSystem* system) { system->SceneUnloading(); });
}

}  // namespace curbside::detail
