// The level frame in cities twice and four times as wide as the shipped one
// (citygen --streets 12 and 24 over a copy of the assets), against the
// shipped city: the cost of a frame should not grow with the city's size,
// only with what moves in it. bench/ratios prints the ratios.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/autopilot_run.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/asset_catalog.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_loads.h"
#include "support/test_world.h"

namespace curbside {
namespace {

constexpr int kShippedStreets = 6;
constexpr int kLevel = 15;
constexpr int kFramesTimed = 10000;
constexpr float kWarmUpSeconds = 5.0f;

// A copy of the assets with the city `times` as wide, made once per run.
std::filesystem::path CityAssets(int times) {
  if (times == 1) return CURBSIDE_ASSET_DIR;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("curbside-bench-city-" + std::to_string(times));
  std::filesystem::remove_all(dir);
  std::filesystem::copy(CURBSIDE_ASSET_DIR, dir, std::filesystem::copy_options::recursive);
  const std::string command = std::string(CURBSIDE_CITYGEN) + " --streets " +
                              std::to_string(kShippedStreets * times) + " --out " + dir.string() +
                              " > /dev/null";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("citygen failed: " + command);
  return dir;
}

void BM_LevelFrameInCity(benchmark::State& state) {
  const int times = static_cast<int>(state.range(0));
  const std::filesystem::path assets = CityAssets(times);
  testing::TestWorld world(detail::RuntimeOptions{});
  detail::AssetCatalog::Get().Configure(assets, {});
  detail::ClearPrefabCache();
  detail::StoreLevelToPlay(kLevel);
  const detail::AutopilotRun run;
  detail::LoadSceneNow(detail::kLevelScene);
  world.StepSeconds(kWarmUpSeconds);
  for (auto _ : state) world.Step();
  state.counters["colliders"] = detail::PhysicsWorld::Get().world().getNumCollisionObjects();
  if (times != 1) std::filesystem::remove_all(assets);
}
BENCHMARK(BM_LevelFrameInCity)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Iterations(kFramesTimed)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace curbside
