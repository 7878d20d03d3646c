// The frame loop: one call of RunFrame is one frame, in the documented
// order. Headless, each frame advances a virtual clock by a fixed step and
// nothing sleeps; with a display, frames follow the wall clock.
#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "engine/input/input_events.h"
#include "engine/render/display.h"
#include "engine/ui/draw_list.h"

namespace curbside::detail {

struct RuntimeOptions {
  int width = 1280;
  int height = 720;
  // Frame length of the virtual clock; used whenever no display is attached
  // or when the run asks for deterministic frames.
  double virtualStep = 1.0 / 60.0;
  bool virtualClock = true;
};

class Runtime {
 public:
  explicit Runtime(const RuntimeOptions& options);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  void AttachDisplay(std::unique_ptr<Display> display);
  Display* display() const { return display_.get(); }

  void RunFrame();
  // Input for the next frame, from scripts and tests.
  void QueueKey(const std::string& name, bool down);
  void QueuePointer(const PointerEvent& event);

  const DrawList& lastDrawList() const { return drawList_; }
  bool quitRequested() const;
  double virtualStep() const { return options_.virtualStep; }

 private:
  double NextStep();
  void RunFixedSteps();
  void ApplyInput();
  void BuildDrawList();

  RuntimeOptions options_;
  std::unique_ptr<Display> display_;
  InputEvents pending_;
  DrawList drawList_;
  double fixedAccumulator_ = 0.0;
  bool windowClosed_ = false;
  std::optional<std::chrono::steady_clock::time_point> lastFrameStart_;
};

}  // namespace curbside::detail
