/*
 * Carries one frame from input to picture. RunFrame measures the step, advances the clock and runs
 * the phases; the input and drawing steps here are called from those phases and pass their results
 * on through members. Queued and polled events gather in pending_ until ApplyInput hands them
 * over, while BuildDrawList and CollectRenderScene fill the two lists that Present draws. A
 * display is optional, and the steps that need one return early without it.
 */
#include "engine/app/runtime.h"

#include "engine/animation/animation_system.h"
#include "engine/core/clock.h"
#include "engine/core/frame_phases.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/render/scene_collector.h"
#include "engine/system/application_config.h"
#include "engine/ui/ui_system.h"

namespace curbside::detail {

Runtime::Runtime(const RuntimeOptions& options, std::filesystem::path modelDir)
    : options_(options), modelDir_(std::move(modelDir)) {
  InputState::Get().screenWidth = options.width;
  InputState::Get().screenHeight = options.height;
  // The quit request is kept outside this object, so one left from an earlier runtime would end
  // this run at once.
  ClearQuitRequest();
}

Runtime::~Runtime() = default;

void Runtime::AttachDisplay(std::unique_ptr<Display> display) {
  display_ = std::move(display);
  // Null only drops the current display; the screen size in InputState then stays as it was.
  if (display_) {
    display_->renderer().meshes().SetModelDirectory(modelDir_);
    // The size is read back from the window, which replaces the one asked for in the options.
    InputState::Get().screenWidth = display_->window().width();
    InputState::Get().screenHeight = display_->window().height();
    display_->window().SetFrameCap(!options_.virtualClock);
  }
}

void Runtime::QueueKey(const std::string& name, bool down) {
  pending_.keys.push_back({name, down});
}

void Runtime::QueuePointer(const PointerEvent& event) {
  pending_.pointers.push_back(event);
}

void Runtime::QueueGamepad(const GamepadEvent& event) {
  pending_.gamepads.push_back(event);
}

void Runtime::QueueWindowFocus(bool focused) {
  pending_.windowFocused = focused;
}

bool Runtime::quitRequested() const {
  return windowClosed_ || Application::quitRequested();
}

Runtime::FrameSteps Runtime::NextSteps() {
  const auto now = std::chrono::steady_clock::now();
  // The first frame has no earlier start to measure from, so it takes the fixed step as its
  // length.
  double wall = options_.virtualStep;
  if (lastFrameStart_) wall = std::chrono::duration<double>(now - *lastFrameStart_).count();
  lastFrameStart_ = now;
  const double unscaled = options_.virtualClock ? options_.virtualStep : wall;
  // Headless runs stay the same from run to run: nobody watches their frames.
  const bool watched = display_ && display_->window().visible();
  // With a virtual clock and a visible window the two differ: a frame that took 0.025 s still
  // advances the game by 1/60 s, but reports 0.025 as wall time. In a hidden window both are the
  // game's step.
  return {unscaled, watched ? wall : unscaled};
}

void Runtime::ApplyInput() {
  // Polling adds to the same batch as the Queue methods, so scripted and real input arrive in one
  // frame.
  if (display_) display_->window().PollEvents(pending_);
  if (pending_.quit) windowClosed_ = true;
  InputEvents events = std::move(pending_);
  // A move leaves plain fields such as quit unchanged, so without the Clear they would be
  // delivered again next frame.
  pending_.Clear();
  InputState::Get().BeginFrame(events);
}

void Runtime::BuildDrawList() {
  drawList_.items.clear();
  drawList_.screenWidth = Screen::width();
  drawList_.screenHeight = Screen::height();
  const bool shown = display_ || options_.drawListWithoutDisplay;
  // The order here is the drawing order: canvases first, then OnGUI, then overlays.
  if (shown) BuildCanvasDrawList(drawList_);
  BeginGUI(drawList_);
  World::Get().RunOnGUI();
  EndGUI();
  if (shown) DrawOverlays(drawList_);
}

void Runtime::CollectRenderScene() {
  if (!display_) return;
  const WindowBackend& window = display_->window();
  // A window without area has no aspect ratio, and dividing by its height would fail. renderScene_
  // then keeps its earlier content.
  if (window.width() <= 0 || window.height() <= 0) return;
  AnimationSystem::Get().PoseForDrawing();
  const float aspect = static_cast<float>(window.width()) / static_cast<float>(window.height());
  Renderer& renderer = display_->renderer();
  // The qualifier is needed because the member of the same name hides the free function.
  detail::CollectRenderScene(renderer.meshes(), aspect, renderScene_, &renderer.renderTextures());
}

void Runtime::Present() {
  if (!display_) return;
  display_->window().SetScreenSaverBlocked(Screen::sleepTimeout() == SleepTimeout::NeverSleep);
  display_->Present(renderScene_, drawList_);
}

void Runtime::SaveScreenshot(const std::string& path) {
  // The display made here stays attached, so later frames are drawn into it as well. The draw list
  // is still the one from the last BuildDrawList; only the 3D scene is collected anew.
  if (!display_) AttachDisplay(Display::OpenOffscreen(Screen::width(), Screen::height()));
  // A display made just now has seen no frame yet.
  CollectRenderScene();
  display_->SaveScreenshot(renderScene_, drawList_, path);
}

void Runtime::RunFrame() {
  const FrameSteps steps = NextSteps();
  // The clock moves first, so that the phases see this frame's time.
  Clock::Get().BeginFrame(steps.unscaled, steps.wall);
  FramePhases::Get().RunFrame();
}

}  // namespace curbside::detail
