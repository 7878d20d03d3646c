// Frames a second of the main menu in a real window on the wall clock: the
// whole frame loop, drawing included. Needs an X display; bench/main_menu_fps
// runs it under Xvfb with mesa's llvmpipe on two threads.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/render/display.h"
#include "engine/scene/scene_loads.h"
#include "support/test_world.h"

namespace curbside {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kWarmUpFrames = 30;

bool HasDesktop() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

void BM_MainMenuFramesInWindow(benchmark::State& state) {
  if (!HasDesktop()) {
    state.SkipWithError("needs an X display: run bench/main_menu_fps");
    return;
  }
  detail::RuntimeOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.virtualClock = false;
  testing::TestWorld world(options);
  world.runtime().AttachDisplay(detail::Display::OpenWindow(kWidth, kHeight, "Curbside bench"));
  detail::LoadSceneNow("Main Menu");
  world.Step(kWarmUpFrames);
  for (auto _ : state) world.Step();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MainMenuFramesInWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
}  // namespace curbside
