// Cost of one frame of the object model, with nothing drawn, and of the
// world changes a city makes often: unloading a scene, reading deep positions.
#include <benchmark/benchmark.h>

#include <string>

#include "support/test_world.h"

namespace curbside {

class EmptyUpdate : public Component {
  CURBSIDE_COMPONENT(EmptyUpdate)
  void Update() override {}
};

// A component that overrides no frame callback.
class Inert : public Component {
  CURBSIDE_COMPONENT(Inert)
};

CURBSIDE_REGISTER_COMPONENT(EmptyUpdate)
CURBSIDE_REGISTER_COMPONENT(Inert)

namespace {

void BM_FrameWithObjects(benchmark::State& state) {
  testing::TestWorld world;
  for (int i = 0; i < state.range(0); ++i) {
    world.CreateRoot("Object" + std::to_string(i))->AddComponent<EmptyUpdate>();
  }
  world.Step();
  for (auto _ : state) world.Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

// 10 000 objects, of which only `range(0)` have an Update: the frame should
// cost what those few cost, not what the inert rest would.
void BM_FrameOfTenThousandWithFewUpdates(benchmark::State& state) {
  testing::TestWorld world;
  constexpr int kObjects = 10000;
  const int updating = static_cast<int>(state.range(0));
  for (int i = 0; i < kObjects; ++i) {
    GameObject* object = world.CreateRoot("Object" + std::to_string(i));
    if (i < updating) {
      object->AddComponent<EmptyUpdate>();
    } else {
      object->AddComponent<Inert>();
    }
  }
  world.Step();
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_FrameOfTenThousandWithFewUpdates)->Arg(100)->Unit(benchmark::kMicrosecond);

// Unloads a scene of `count` root objects, each with one component; linear
// work shows as a constant time per object.
void BM_UnloadScene(benchmark::State& state) {
  testing::TestWorld world;
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < count; ++i)
      world.CreateRoot("Object" + std::to_string(i))->AddComponent<Inert>();
    state.ResumeTiming();
    world.LoadSceneText("Empty", "{\"objects\": []}");
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UnloadScene)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// World position of the deepest object of a chain that has not moved.
void BM_WorldPositionAtDepth(benchmark::State& state) {
  testing::TestWorld world;
  Transform* leaf = world.CreateRoot("Chain")->transform;
  for (int i = 1; i < state.range(0); ++i) {
    GameObject* next = GameObject::Create("Link" + std::to_string(i));
    next->transform->SetParent(leaf, false);
    next->transform->SetLocalPosition({1.0f, 0.0f, 0.0f});
    leaf = next->transform;
  }
  for (auto _ : state) benchmark::DoNotOptimize(leaf->position());
}
BENCHMARK(BM_WorldPositionAtDepth)->Arg(1)->Arg(16);

}  // namespace
}  // namespace curbside
