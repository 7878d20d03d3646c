// Cost of one tween phase with 1 000 running tweens, and how many heap
// allocations a step makes (the goal is none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/tween/tween_system.h"
#include "platform/tween.h"
#include "support/test_world.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// A counting replacement of the global allocator; GCC takes the pairing of
// the replaced operators with malloc and free for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace curbside {
namespace {

void BM_TweenStep(benchmark::State& state) {
  testing::TestWorld world;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* target = world.CreateRoot("Tweened" + std::to_string(i));
    Tween::ScaleTo(target, glm::vec3(2.0f),
                   {.time = 0.5f, .ease = Ease::InOutSine, .loop = LoopType::PingPong});
  }
  world.Step();
  auto& system = detail::TweenSystem::Get();
  const long before = allocations.load();
  for (auto _ : state) system.AfterInvokes();
  state.counters["allocs/step"] = benchmark::Counter(
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenStep)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace curbside
