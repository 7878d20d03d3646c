// Engine services that run at fixed points of every frame (physics, tweens,
// simulated advertising), registered by the service itself.
#pragma once

namespace curbside::detail {

class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  // First thing in a frame, before Start, the fixed steps and Update.
  virtual void FrameStart() {}
  // Once per fixed step of scaled time, after the FixedUpdate callbacks.
  virtual void FixedStep(float /*seconds*/) {}
  // After Update, coroutines and invokes, before LateUpdate (tweens run here).
  virtual void AfterInvokes() {}
  // After LateUpdate, before drawing (cameras take their final pose here).
  virtual void AfterLateUpdate() {}
  // The running scene is about to be replaced or the world torn down.
  virtual void SceneUnloading() {}
};

// Systems run in registration order. The caller keeps the system alive
// until it removes it.
void AddFrameSystem(FrameSystem* system);
void RemoveFrameSystem(FrameSystem* system);

}  // namespace curbside::detail
