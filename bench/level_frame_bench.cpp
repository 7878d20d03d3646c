// Frames a second of a level in a 1280x720 window, the taxi driving off with
// the throttle held: 10 s of game time (600 frames of 1/60 s), the whole
// frame loop timed, physics and game included. The arguments are the level
// and the quality level. Draws and triangles per frame are counted by drawing every
// 30th frame's scene once more on the dummy device, outside the timing.
// Needs an X display; bench/level_fps runs it under Xvfb with mesa's
// llvmpipe on two threads and the frame cap off.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/render/display.h"
#include "engine/render/gfx/dummy_device.h"
#include "engine/render/quality_levels.h"
#include "engine/render/scene_collector.h"
#include "engine/scene/scene_loads.h"
#include "platform/engine.h"
#include "support/test_world.h"

namespace curbside {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kAspect = static_cast<float>(kWidth) / kHeight;
constexpr int kFrames = 600;
constexpr int kSampleEvery = 30;

bool HasDesktop() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

// Draws and triangles of the running scene's frame, on a device of its own.
class FrameCounter {
 public:
  void Sample(const detail::DrawList& ui) {
    detail::CollectRenderScene(renderer_.meshes(), kAspect, scene_, &renderer_.renderTextures());
    device_.ResetFrameStats();
    renderer_.DrawToWindow(scene_, ui, kWidth, kHeight);
    draws_ += device_.stats().draws;
    triangles_ += static_cast<double>(device_.stats().triangles);
    ++samples_;
  }
  double draws() const { return samples_ > 0 ? draws_ / samples_ : 0.0; }
  double triangles() const { return samples_ > 0 ? triangles_ / samples_ : 0.0; }

 private:
  detail::DummyDevice device_;
  detail::Renderer renderer_{device_, detail::TextAtlas::Default()};
  detail::RenderScene scene_;
  double draws_ = 0.0;
  double triangles_ = 0.0;
  int samples_ = 0;
};

void BM_LevelFramesInWindow(benchmark::State& state) {
  if (!HasDesktop()) {
    state.SkipWithError("needs an X display: run bench/level_fps");
    return;
  }
  const int level = static_cast<int>(state.range(0));
  const int quality = static_cast<int>(state.range(1));
  detail::RuntimeOptions options;
  options.width = kWidth;
  options.height = kHeight;
  testing::TestWorld world(options);
  world.runtime().AttachDisplay(detail::Display::OpenWindow(kWidth, kHeight, "Curbside bench"));
  QualitySettings::SetQualityLevel(quality);
  PreferenceStore::SetInt("Graphics", quality);  // and the traffic it brings
  PreferenceStore::SetInt("Level", level);
  PreferenceStore::SetInt("On", 1);
  PreferenceStore::SetInt("Vehicle", 0);
  detail::LoadSceneNow("Game Play");
  world.StepSeconds(1.0f);  // the taxi settles; shaders and batches are made
  world.runtime().QueueKey("up", true);
  FrameCounter counter;
  for (auto _ : state) {
    std::chrono::duration<double> timed{0.0};
    for (int frame = 0; frame < kFrames; ++frame) {
      const auto start = std::chrono::steady_clock::now();
      world.Step();
      timed += std::chrono::steady_clock::now() - start;
      if (frame % kSampleEvery == 0) counter.Sample(world.drawList());
    }
    state.SetIterationTime(timed.count());
    state.counters["fps"] = kFrames / timed.count();
  }
  state.counters["draws"] = counter.draws();
  state.counters["triangles"] = counter.triangles();
  state.SetLabel("level " + std::to_string(level) + " " +
                 QualitySettings::names()[static_cast<std::size_t>(quality)]);
  QualitySettings::SetQualityLevel(2);
}
BENCHMARK(BM_LevelFramesInWindow)
    ->ArgsProduct({{1, 7, 12, 15}, {0, 1, 2}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace curbside
