// The frame loop: one call of RunFrame advances the clock and runs the
// frame's phases (engine/core/frame_phases.h). Headless, each frame advances
// a virtual clock by a fixed step and nothing sleeps; with a display, frames
// follow the wall clock. The runtime's own steps (input, drawing) are
// registered into their phases by the engine owner.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/input/input_events.h"
#include "engine/render/display.h"
#include "engine/render/render_scene.h"
#include "engine/ui/draw_list.h"

namespace curbside::detail {

struct RuntimeOptions {
  int width = 1280;
  int height = 720;
  // Frame length of the virtual clock; used whenever no display is attached
  // or when the run asks for deterministic frames.
  double virtualStep = 1.0 / 60.0;
  bool virtualClock = true;
  // With no display, nothing draws the canvases and overlays, so they are
  // left out of the draw list unless a screenshot or a test will look at it.
  // OnGUI runs in every frame either way.
  bool drawListWithoutDisplay = false;
};

class Runtime {
 public:
  // Displays attached later read their models from modelDir.
  Runtime(const RuntimeOptions& options, std::filesystem::path modelDir);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  void AttachDisplay(std::unique_ptr<Display> display);
  Display* display() const { return display_.get(); }

  void RunFrame();
  // Input for the next frame, from scripts and tests.
  void QueueKey(const std::string& name, bool down);
  void QueuePointer(const PointerEvent& event);
  void QueueGamepad(const GamepadEvent& event);
  void QueueWindowFocus(bool focused);

  // Canvases and overlays are in it only with a display or drawListWithoutDisplay.
  const DrawList& lastDrawList() const { return drawList_; }
  // What the last frame's 3D pass drew; empty while no display is attached.
  const RenderScene& lastRenderScene() const { return renderScene_; }
  // The current frame as PNG, drawn offscreen (on a hidden surface made for
  // it when no display is attached; its widgets then need
  // drawListWithoutDisplay). Throws DisplayError.
  void SaveScreenshot(const std::string& path);
  bool quitRequested() const;
  double virtualStep() const { return options_.virtualStep; }

  // Steps of the input and draw phases.
  void ApplyInput();
  void BuildDrawList();
  // Headless, with nothing to draw into, costs nothing.
  void CollectRenderScene();
  void Present();

 private:
  struct FrameSteps {
    double unscaled;  // what the game's clock advances by
    double wall;      // how long the frame shown in the window lasted
  };
  FrameSteps NextSteps();

  RuntimeOptions options_;
  std::filesystem::path modelDir_;
  std::unique_ptr<Display> display_;
  InputEvents pending_;
  DrawList drawList_;
  RenderScene renderScene_;
  bool windowClosed_ = false;
  std::optional<std::chrono::steady_clock::time_point> lastFrameStart_;
};

}  // namespace curbside::detail
