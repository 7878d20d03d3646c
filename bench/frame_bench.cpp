// Cost of one frame of the object model, with nothing drawn.
#include <benchmark/benchmark.h>

#include "support/test_world.h"

namespace curbside {

class EmptyUpdate : public Component {
  CURBSIDE_COMPONENT(EmptyUpdate)
  void Update() override {}
};

CURBSIDE_REGISTER_COMPONENT(EmptyUpdate)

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

}  // namespace
}  // namespace curbside
