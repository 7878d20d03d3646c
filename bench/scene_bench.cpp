// Cost of scene files: building a city-sized scene, stamping out a template,
// and the start-up check of every asset file.
#include <benchmark/benchmark.h>

#include <fstream>

#include "engine/core/world.h"
#include "engine/json/json_document.h"
#include "engine/scene/scene_loader.h"
#include "support/test_world.h"

namespace curbside {
namespace {

std::string Widget(const std::string& name, int index, const std::string& extra = "") {
  const std::string x = std::to_string(index % 97);
  return R"({"name": ")" + name + R"(", "tag": "Building", "position": [)" + x +
         R"(, 0, 2], "rotation": [0, 90, 0], "scale": [1, 3, 1],
      "rect": {"anchorMin": [0.1, 0.1], "anchorMax": [0.9, 0.9], "sizeDelta": [4, 4]},
      "components": [{"type": "Image", "color": [0.5, 0.5, 0.6, 1], "shape": "Circle"})" +
         extra + "]";
}

// A block: a root with `children` buildings and a component that refers to one of them
// (references start at the document's root, `above`).
std::string Block(const std::string& name, int children, const std::string& above = "") {
  std::string block = Widget(
      name, 0,
      R"(, {"type": "FadeIn", "splashImage": {"ref": ")" + above + name + R"(/Building0"}})");
  block += R"(, "children": [)";
  for (int i = 0; i < children; ++i) {
    block += (i ? ", " : "") + Widget("Building" + std::to_string(i), i) + "}";
  }
  return block + "]}";
}

// 250 blocks of 1 + 19 objects: 5 000 objects.
std::string CityScene() {
  std::string scene = R"({"objects": [)";
  for (int i = 0; i < 250; ++i) scene += (i ? ", " : "") + Block("Block" + std::to_string(i), 19);
  return scene + "]}";
}

// 1 + 7 blocks of 1 + 6: 50 objects.
std::string FiftyObjectTemplate() {
  std::string object = Widget("Quarter", 0) + R"(, "children": [)";
  for (int i = 0; i < 7; ++i)
    object += (i ? ", " : "") + Block("Block" + std::to_string(i), 6, "Quarter/");
  return R"({"object": )" + object + "]}}";
}

std::filesystem::path BenchAssets(const std::filesystem::path& root) {
  const auto dir = root / "assets";
  std::filesystem::copy(CURBSIDE_ASSET_DIR, dir, std::filesystem::copy_options::recursive);
  std::ofstream(dir / "prefabs" / "Quarter.json") << FiftyObjectTemplate();
  std::ofstream(dir / "scenes" / "City.json") << CityScene();
  return dir;
}

void BM_BuildSceneOf5000Objects(benchmark::State& state) {
  testing::TestWorld world;
  detail::AssetCatalog::Get().AddSceneText("City", CityScene());
  for (auto _ : state) {
    auto roots = detail::BuildScene("City");
    state.PauseTiming();
    roots.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_BuildSceneOf5000Objects)->Unit(benchmark::kMillisecond);

// The same scene as a file checked at start-up: what a load costs once the
// game is running.
void BM_BuildSceneOf5000ObjectsAfterStartUp(benchmark::State& state) {
  testing::TestWorld world;
  detail::AssetCatalog::Get().Configure(BenchAssets(world.dataDir()), {});
  detail::ValidateAssets();
  for (auto _ : state) {
    auto roots = detail::BuildScene("City");
    state.PauseTiming();
    roots.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_BuildSceneOf5000ObjectsAfterStartUp)->Unit(benchmark::kMillisecond);

// The floor under any check of the city file: reading its JSON.
void BM_ParseJsonOf5000Objects(benchmark::State& state) {
  const std::string text = CityScene();
  for (auto _ : state) benchmark::DoNotOptimize(detail::ParseJson(text));
}
BENCHMARK(BM_ParseJsonOf5000Objects)->Unit(benchmark::kMillisecond);

void BM_Instantiate50ObjectTemplate1000Times(benchmark::State& state) {
  testing::TestWorld world;
  detail::AssetCatalog::Get().Configure(BenchAssets(world.dataDir()), {});
  const PrefabRef quarter = detail::LoadPrefab("Quarter");
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) Instantiate(*quarter, glm::vec3(i, 0, 0), glm::quat(1, 0, 0, 0));
    state.PauseTiming();
    detail::World::Get().ReplaceScene("Empty", {});
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 1000 * 50);
}
BENCHMARK(BM_Instantiate50ObjectTemplate1000Times)->Unit(benchmark::kMillisecond);

void BM_ValidateShippedAssets(benchmark::State& state) {
  testing::TestWorld world;
  for (auto _ : state) {
    detail::ClearPrefabCache();
    detail::ValidateAssets();
  }
}
BENCHMARK(BM_ValidateShippedAssets)->Unit(benchmark::kMillisecond);

// The shipped assets plus a 5 000-object city scene and a 50-object template.
void BM_ValidateAssetsWithCity(benchmark::State& state) {
  testing::TestWorld world;
  detail::AssetCatalog::Get().Configure(BenchAssets(world.dataDir()), {});
  for (auto _ : state) {
    detail::ClearPrefabCache();
    detail::ValidateAssets();
  }
}
BENCHMARK(BM_ValidateAssetsWithCity)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace curbside
