// The frame's table of phases: the order a frame runs in, fixed phases once
// per fixed step, steps registered by services at their place, and a
// failing step that does not stop the frame.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/frame_phases.h"
#include "engine/core/log.h"
#include "support/test_world.h"

namespace curbside {

// Checks the frame by letting its steps write their names into one shared log, which is then
// compared with the expected order. PhaseProbe writes from component callbacks and Probe registers
// a step that writes from a given phase, so the list also shows that Update, LateUpdate and OnGUI
// come before the steps registered at their place. The log is static and outlives a test, so it
// has to be cleared before the frame that is judged. The other tests register steps that count,
// record or throw, without using the log.
std::vector<std::string>& PhaseLog() {
  static std::vector<std::string> log;
  return log;
}

// Writes its callbacks into the same log as the phase probes.
class PhaseProbe : public Component {
  CURBSIDE_COMPONENT(PhaseProbe)
  void FixedUpdate() override { PhaseLog().push_back("FixedUpdate"); }
  void Update() override { PhaseLog().push_back("Update"); }
  void LateUpdate() override { PhaseLog().push_back("LateUpdate"); }
  void OnGUI() override { PhaseLog().push_back("OnGUI"); }
};

CURBSIDE_REGISTER_COMPONENT(PhaseProbe)

namespace {

using detail::FramePhases;
using detail::Phase;
using testing::TestWorld;

// Chooses the registration that fits the phase, since the table refuses the wrong kind. A step in
// a fixed phase is handed the step's length, which the wrapper drops because only the name matters
// here.
void Probe(Phase phase, const std::string& name) {
  // The name is captured by value: the step runs in later frames, when the caller's string may be
  // gone.
  auto log = [name] { PhaseLog().push_back(name); };
  // The range test relies on the fixed phases standing next to each other in the Phase
  // enumeration.
  if (phase >= detail::kFirstFixedPhase && phase <= detail::kLastFixedPhase) {
    FramePhases::Get().AddFixed(phase, name, [log](float) { log(); });
  } else {
    FramePhases::Get().Add(phase, name, log);
  }
}

TEST(FramePhases, AFrameRunsThePhasesInTableOrder) {
  TestWorld world;
  world.CreateRoot("Probe")->AddComponent<PhaseProbe>();
  const std::vector<std::pair<Phase, std::string>> probes = {
      {Phase::Input, "input"},
      {Phase::PhysicsSync, "physics sync"},
      {Phase::PhysicsSimulate, "simulate"},
      {Phase::Contacts, "contacts"},
      {Phase::Update, "after Update"},
      {Phase::Sequences, "sequences"},
      {Phase::Invokes, "invokes"},
      {Phase::Tweens, "tweens"},
      {Phase::Services, "services"},
      {Phase::LateUpdate, "after LateUpdate"},
      {Phase::DestroysAfterUpdate, "destroys"},
      {Phase::Cameras, "cameras"},
      {Phase::Audio, "audio"},
      {Phase::Draw, "draw"},
      {Phase::Destroys, "late destroys"},
      {Phase::SceneLoads, "scene loads"}};
  for (const auto& [phase, name] : probes) Probe(phase, name);

  world.Step();  // 1/60 s: not yet a fixed step's worth
  // Drops what the first frame wrote, which has no fixed phases in it.
  PhaseLog().clear();
  // Two frames make about 0.033 s, past one fixed step of 0.02 s and short of two, so the fixed
  // phases appear exactly once. The sixteen probes and the four callbacks give the twenty names
  // expected.
  world.Step();  // now one fixed step
  EXPECT_EQ(PhaseLog(), (std::vector<std::string>{"input",
                                                  "physics sync",
                                                  "FixedUpdate",
                                                  "simulate",
                                                  "contacts",
                                                  "Update",
                                                  "after Update",
                                                  "sequences",
                                                  "invokes",
                                                  "tweens",
                                                  "services",
                                                  "LateUpdate",
                                                  "after LateUpdate",
                                                  "destroys",
                                                  "cameras",
                                                  "audio",
                                                  "OnGUI",
                                                  "draw",
                                                  "late destroys",
                                                  "scene loads"}));
  PhaseLog().clear();
}

TEST(FramePhases, FixedPhasesRunOncePerFixedStepWithTheFixedStep) {
  TestWorld world;
  std::vector<float> steps;
  FramePhases::Get().AddFixed(Phase::PhysicsSimulate, "simulate",
                              [&steps](float seconds) { steps.push_back(seconds); });
  world.StepSeconds(1.0f);
  // One second holds 50 steps of 0.02 s. Rounding in the summed frame times can move one step
  // across the end, hence the tolerance of one.
  EXPECT_NEAR(static_cast<int>(steps.size()), 50, 1);
  for (float seconds : steps) EXPECT_FLOAT_EQ(seconds, Time::fixedDeltaTime());
}

TEST(FramePhases, AStepOfTheWrongKindIsRefused) {
  TestWorld world;
  // PhysicsSimulate is a fixed phase and Cameras is not, so each call uses the registration meant
  // for the other kind.
  EXPECT_THROW(FramePhases::Get().Add(Phase::PhysicsSimulate, "simulate", [] {}), std::logic_error);
  EXPECT_THROW(FramePhases::Get().AddFixed(Phase::Cameras, "cameras", [](float) {}),
               std::logic_error);
}

TEST(FramePhases, AFailingStepIsLoggedByNameAndTheFrameGoesOn) {
  TestWorld world;
  int camerasRan = 0;
  // The failing step is registered first in the same phase, so the second one running shows that
  // neither the phase nor the frame was cut short.
  FramePhases::Get().Add(Phase::Cameras, "chase camera",
                         [] { throw std::runtime_error("no target"); });
  FramePhases::Get().Add(Phase::Cameras, "minimap camera", [&camerasRan] { ++camerasRan; });
  world.Step();
  // The log names the step as it was registered. Reading the last line also means that nothing
  // else in the frame may log after the failure.
  EXPECT_EQ(detail::LoggedSince(0).lines.back(), "Exception in chase camera: no target");
  EXPECT_EQ(camerasRan, 1);
}

}  // namespace
}  // namespace curbside
