// The 3D pass over a city of 2 000 static boxes with 30 cars moving through
// it: the renderer's CPU cost per frame on the dummy device, and frames a
// second with GL in a window (needs an X display; bench/scene_fps runs it
// under Xvfb with mesa's llvmpipe on two threads). The argument is the
// quality level.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/render/display.h"
#include "engine/render/gfx/dummy_device.h"
#include "engine/render/quality_levels.h"
#include "support/render_scenes.h"

namespace curbside {
namespace {

constexpr int kStaticBoxes = 2000;
constexpr int kMovingItems = 30;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kAspect = static_cast<float>(kWidth) / kHeight;
constexpr float kStep = 1.0f / 60.0f;

// Moves the cars as the frame loop would, by rewriting their matrices.
void MoveCars(detail::RenderScene& scene, const detail::RenderScene& next) {
  const std::size_t first = scene.items.size() - kMovingItems;
  for (std::size_t i = first; i < scene.items.size(); ++i) scene.items[i] = next.items[i];
}

void BM_CityFrameOnDummyDevice(benchmark::State& state) {
  QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
  detail::DummyDevice device;
  detail::Renderer renderer(device, detail::TextAtlas::Default());
  detail::RenderScene scene =
      testing::BoxCity(renderer.meshes(), kStaticBoxes, kMovingItems, kAspect, 0.0f);
  const detail::DrawList ui;
  renderer.DrawToWindow(scene, ui, kWidth, kHeight);
  const detail::RenderScene later =
      testing::BoxCity(renderer.meshes(), kStaticBoxes, kMovingItems, kAspect, 1.0f);
  int frame = 0;
  for (auto _ : state) {
    MoveCars(scene, frame++ % 2 == 0 ? later : scene);
    device.ResetFrameStats();
    renderer.DrawToWindow(scene, ui, kWidth, kHeight);
  }
  state.counters["draws"] = device.stats().draws;
  state.counters["passes"] = device.stats().passes;
  state.SetLabel(QualitySettings::names()[static_cast<std::size_t>(state.range(0))]);
  QualitySettings::SetQualityLevel(2);
}
BENCHMARK(BM_CityFrameOnDummyDevice)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_CityFramesInWindow(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    state.SkipWithError("needs an X display: run bench/scene_fps");
    return;
  }
  QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
  auto window = detail::Display::OpenWindow(kWidth, kHeight, "Curbside city bench");
  detail::RenderScene scene =
      testing::BoxCity(window->renderer().meshes(), kStaticBoxes, kMovingItems, kAspect, 0.0f);
  const detail::DrawList ui;
  float time = 0.0f;
  const auto frame = [&] {
    time += kStep;
    MoveCars(scene, testing::BoxCity(window->renderer().meshes(), kStaticBoxes, kMovingItems,
                                     kAspect, time));
    window->Present(scene, ui);
  };
  for (int warmUp = 0; warmUp < 10; ++warmUp) frame();
  for (auto _ : state) frame();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(QualitySettings::names()[static_cast<std::size_t>(state.range(0))]);
  QualitySettings::SetQualityLevel(2);
}
BENCHMARK(BM_CityFramesInWindow)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace
}  // namespace curbside
