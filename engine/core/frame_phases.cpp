/*
 * Runs named steps grouped by phase, in the order they were added. RunFrame goes through input,
 * then as many fixed steps as the elapsed time has filled, then the phases after the fixed ones.
 * Entries share one callable shape that takes seconds, and an exception from one step is logged so
 * that the others still run.
 */
#include "engine/core/frame_phases.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/service.h"
#include "platform/engine/application.h"

namespace curbside::detail {

namespace {

// A frame never runs more fixed steps than the maximum frame step allows.
constexpr int kMaxFixedSteps =
    static_cast<int>(Clock::kMaximumDeltaTime / Clock::kFixedDeltaTime) + 1;

// Depends on the fixed phases being contiguous in the enum, as does the loop in RunFixedSteps.
bool IsFixed(Phase phase) {
  return phase >= kFirstFixedPhase && phase <= kLastFixedPhase;
}

constexpr std::size_t Index(Phase phase) {
  return static_cast<std::size_t>(phase);
}

}  // namespace

FramePhases& FramePhases::Get() {
  return Service<FramePhases>::Get();
}

void FramePhases::Add(Phase phase, std::string name, Step step) {
  if (IsFixed(phase)) throw std::logic_error(name + ": a fixed phase takes AddFixed");
  // The wrapper drops the seconds, which lets steps without a parameter share a list type with the
  // fixed ones.
  phases_[Index(phase)].push_back({std::move(name), [step = std::move(step)](float) { step(); }});
}

void FramePhases::AddFixed(Phase phase, std::string name, FixedStep step) {
  if (!IsFixed(phase)) throw std::logic_error(name + ": a per-frame phase takes Add");
  phases_[Index(phase)].push_back({std::move(name), std::move(step)});
}

void FramePhases::AddSceneUnloading(std::string name, Step step) {
  sceneUnloading_.push_back({std::move(name), [step = std::move(step)](float) { step(); }});
}

std::vector<std::string> FramePhases::StepNames(Phase phase) const {
  std::vector<std::string> names;
  for (const Entry& entry : phases_[Index(phase)]) names.push_back(entry.name);
  return names;
}

void FramePhases::RunPhase(Phase phase, float seconds) {
  for (const Entry& entry : phases_[Index(phase)]) {
    try {
      entry.run(seconds);
    } catch (const std::exception& error) {
      Debug::LogError("Exception in " + entry.name + ": " + error.what());
    }
  }
}

void FramePhases::RunFixedSteps() {
  Clock& clock = Clock::Get();
  // Time left from earlier frames counts too: a frame of 0.05 s runs two steps of 0.02 and keeps
  // 0.01, so the next such frame has 0.06 and runs three.
  fixedAccumulator_ += clock.deltaTime;
  const auto seconds = static_cast<float>(Clock::kFixedDeltaTime);
  clock.inFixedStep = true;
  // The cap is 17: a third of a second holds 16 whole steps, plus one for the remainder carried
  // over.
  for (int step = 0; step < kMaxFixedSteps; ++step) {
    // The tolerance lets an accumulator a hair below 0.02 through. Subtracting a full step can
    // then leave it slightly negative, which the clamp at the end brings back to zero.
    if (fixedAccumulator_ + Clock::kEpsilon < Clock::kFixedDeltaTime) break;
    // Each step goes through all the fixed phases before the next one begins, so later phases see
    // the results of the same step.
    for (int phase = Index(kFirstFixedPhase); phase <= static_cast<int>(kLastFixedPhase); ++phase) {
      RunPhase(static_cast<Phase>(phase), seconds);
    }
    fixedAccumulator_ -= Clock::kFixedDeltaTime;
  }
  clock.inFixedStep = false;
  // What the cap left over is dropped, so a backlog cannot build up.
  fixedAccumulator_ = std::clamp(fixedAccumulator_, 0.0, Clock::kFixedDeltaTime);
}

void FramePhases::RunFrame() {
  const auto seconds = static_cast<float>(Clock::Get().deltaTime);
  RunPhase(Phase::Input, seconds);
  RunFixedSteps();
  // Input and the fixed phases have had their turn, so the loop starts right after them and
  // follows the enum's order.
  for (auto phase = Index(kLastFixedPhase) + 1; phase < Index(Phase::kCount); ++phase) {
    RunPhase(static_cast<Phase>(phase), seconds);
  }
}

void FramePhases::SceneUnloading() {
  for (const Entry& entry : sceneUnloading_) {
    try {
      entry.run(0.0f);
    } catch (const std::exception& error) {
      Debug::LogError("Exception in " + entry.name + ": " + error.what());
    }
  }
}

}  // namespace curbside::detail
