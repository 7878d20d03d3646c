// One frame, phase by phase, in this order. This table is the frame: the
// loop runs the phases top to bottom and nothing else, and the engine owner
// (engine/app/engine.cpp) registers every service's step into its phase at
// start-up.
//
// How a service takes part, one line at start-up:
//
//   phases.Add(Phase::Tweens, "tweens", [&tweens] { tweens.AfterInvokes(); });
//   phases.AddFixed(Phase::PhysicsSimulate, "physics", [&physics](float s) { physics.Step(s); });
//   phases.AddSceneUnloading("physics", [&physics] { physics.SceneUnloading(); });
//
// Steps of one phase run in the order they were added; an exception from a
// step is logged with its name and the frame goes on.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace curbside::detail {

enum class Phase {
  Input,  // keys, pointers to the widgets, window and application events

  // Once per fixed step of the scaled time that has accumulated (at most the
  // maximum frame step's worth); Time::deltaTime() reads the fixed step here.
  PhysicsSync,      // bodies take the transforms game code moved
  FixedUpdate,      // Start of new components, then FixedUpdate
  PhysicsSimulate,  // the physics world steps
  Contacts,         // OnCollisionEnter and OnTriggerEnter, after the step

  Update,               // Start of new components, then Update
  Sequences,            // coroutines
  Invokes,              // Invoke and InvokeRepeating
  Tweens,               // tweening effects, on scaled time
  Services,             // services on unscaled time: advertisements, toast
  LateUpdate,           //
  DestroysAfterUpdate,  // Destroy takes effect after the update pass, before drawing
  Cameras,              // cameras follow what moved
  Audio,                // listener and sources follow their objects
  Draw,                 // canvases, OnGUI, overlays, then the display
  Destroys,             // what the draw pass destroyed
  SceneLoads,           // the running scene is replaced between frames
  kCount
};

inline constexpr Phase kFirstFixedPhase = Phase::PhysicsSync;
inline constexpr Phase kLastFixedPhase = Phase::Contacts;

class FramePhases {
 public:
  using Step = std::function<void()>;
  using FixedStep = std::function<void(float seconds)>;

  static FramePhases& Get();

  // A step of a per-frame phase; throws std::logic_error for a fixed phase.
  void Add(Phase phase, std::string name, Step step);
  // A step of a fixed phase, handed the fixed step in seconds; throws
  // std::logic_error for a per-frame phase.
  void AddFixed(Phase phase, std::string name, FixedStep step);
  // Told before the running scene is replaced or the world torn down.
  void AddSceneUnloading(std::string name, Step step);

  // Runs one frame on the clock's current step (Clock::BeginFrame first).
  void RunFrame();
  void SceneUnloading();

  // Names of a phase's steps, in running order.
  std::vector<std::string> StepNames(Phase phase) const;

 private:
  struct Entry {
    std::string name;
    FixedStep run;
  };
  void RunPhase(Phase phase, float seconds);
  void RunFixedSteps();

  std::array<std::vector<Entry>, static_cast<std::size_t>(Phase::kCount)> phases_;
  std::vector<Entry> sceneUnloading_;
  double fixedAccumulator_ = 0.0;
};

}  // namespace curbside::detail
