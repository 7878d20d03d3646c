#include "engine/app/runtime.h"

#include <algorithm>

#include "engine/ads/ads_setup.h"
#include "engine/app/app_setup.h"
#include "engine/core/clock.h"
#include "engine/core/frame_systems_internal.h"
#include "engine/core/input_state.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loads.h"
#include "engine/ui/ui_system.h"

namespace curbside::detail {

namespace {
// A frame never runs more fixed steps than the maximum frame step allows.
const int kMaxFixedSteps = static_cast<int>(Clock::kMaximumDeltaTime / Clock::kFixedDeltaTime) + 1;
}  // namespace

Runtime::Runtime(const RuntimeOptions& options) : options_(options) {
  Clock::Get().Reset();
  InputState::Get().Reset();
  InputState::Get().screenWidth = options.width;
  InputState::Get().screenHeight = options.height;
  ClearQuitRequest();
}

Runtime::~Runtime() {
  World::Get().Clear();
  ResetSceneLoads();
}

void Runtime::AttachDisplay(std::unique_ptr<Display> display) {
  display_ = std::move(display);
  if (display_) {
    InputState::Get().screenWidth = display_->width();
    InputState::Get().screenHeight = display_->height();
  }
}

void Runtime::QueueKey(const std::string& name, bool down) {
  pending_.keys.push_back({name, down});
}

void Runtime::QueuePointer(const PointerEvent& event) {
  pending_.pointers.push_back(event);
}

bool Runtime::quitRequested() const {
  return windowClosed_ || Application::quitRequested();
}

double Runtime::NextStep() {
  if (options_.virtualClock) return options_.virtualStep;
  const auto now = std::chrono::steady_clock::now();
  double step = options_.virtualStep;
  if (lastFrameStart_) step = std::chrono::duration<double>(now - *lastFrameStart_).count();
  lastFrameStart_ = now;
  return step;
}

void Runtime::RunFixedSteps() {
  Clock& clock = Clock::Get();
  fixedAccumulator_ += clock.deltaTime;
  World& world = World::Get();
  clock.inFixedStep = true;
  for (int step = 0; step < kMaxFixedSteps; ++step) {
    if (fixedAccumulator_ + Clock::kEpsilon < Clock::kFixedDeltaTime) break;
    world.RunFixedUpdates();
    RunFixedSystems(static_cast<float>(Clock::kFixedDeltaTime));
    fixedAccumulator_ -= Clock::kFixedDeltaTime;
  }
  clock.inFixedStep = false;
  // What the cap left over is dropped, so a backlog cannot build up.
  fixedAccumulator_ = std::clamp(fixedAccumulator_, 0.0, Clock::kFixedDeltaTime);
}

void Runtime::ApplyInput() {
  if (display_) display_->PollEvents(pending_);
  if (pending_.quit) windowClosed_ = true;
  InputEvents events = std::move(pending_);
  pending_.Clear();
  InputState::Get().BeginFrame(events);
  if (events.applicationPaused) NotifyApplicationPause(*events.applicationPaused);
  for (const PointerEvent& pointer : events.pointers) DispatchPointer(pointer);
}

void Runtime::BuildDrawList() {
  drawList_.items.clear();
  drawList_.screenWidth = Screen::width();
  drawList_.screenHeight = Screen::height();
  BuildCanvasDrawList(drawList_);
  BeginGUI(drawList_);
  World::Get().RunOnGUI();
  EndGUI();
  DrawOverlays(drawList_);
}

void Runtime::RunFrame() {
  Clock& clock = Clock::Get();
  World& world = World::Get();
  clock.BeginFrame(NextStep());
  RunFrameStartSystems();
  world.RunStarts();
  RunFixedSteps();
  ApplyInput();
  world.RunStarts();
  world.RunUpdates();
  world.RunCoroutines();
  world.RunInvokes();
  RunAfterInvokeSystems();
  world.RunLateUpdates();
  RunAfterLateUpdateSystems();
  world.FlushDestroys();
  AdvanceOverlays(static_cast<float>(clock.unscaledDeltaTime));
  BuildDrawList();
  world.FlushDestroys();
  ProcessSceneLoads();
  if (display_) {
    display_->SetScreenSaverBlocked(Screen::sleepTimeout() == SleepTimeout::NeverSleep);
    display_->Present(drawList_);
  }
}

}  // namespace curbside::detail
