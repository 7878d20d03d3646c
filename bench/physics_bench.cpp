// Cost of one physics step of a small city block: ~200 static boxes, a
// vehicle driving in circles and 30 small boxes, once settled (the small
// boxes asleep) and with the small boxes kept awake.
#include <benchmark/benchmark.h>

#include "engine/physics/physics_world.h"
#include "engine/scene/scene_loader.h"
#include "platform/vehicle.h"
#include "support/test_world.h"

namespace curbside {
namespace {

GameObject* StaticBox(const std::string& name, const glm::vec3& position, const glm::vec3& size) {
  GameObject* object = GameObject::Create(name);
  object->transform->SetPosition(position);
  object->AddComponent<BoxCollider>()->SetSize(size);
  return object;
}

// Houses stand 14 apart from -91 to 91 on both axes, 196 in all. Each is 6 wide, which leaves
// streets 8 wide, and the car starts in the middle of one at x = 0. The ground's top and the
// houses' bases are both at y = 0.
std::vector<Rigidbody*> BuildBlock() {
  StaticBox("Ground", {0.0f, -0.5f, 0.0f}, {400.0f, 1.0f, 400.0f});
  for (int row = 0; row < 14; ++row) {
    for (int column = 0; column < 14; ++column) {
      StaticBox("House", {-91.0f + 14.0f * column, 4.0f, -91.0f + 14.0f * row}, {6.0f, 8.0f, 6.0f});
    }
  }
  std::vector<Rigidbody*> crates;
  // Three layers of ten: the integer division i / 10 gives heights 0.5, 1.5 and 2.5. With
  // half-unit sides the lowest crates start 0.25 above the ground, so they all have to drop before
  // they can rest.
  for (int i = 0; i < 30; ++i) {
    GameObject* crate =
        StaticBox("Crate", {-6.0f + 0.8f * (i % 10), 0.5f + (i / 10), 3.0f}, glm::vec3(0.5f));
    crates.push_back(crate->AddComponent<Rigidbody>());
  }
  GameObject* car =
      Instantiate(*detail::LoadPrefab("Vehicle0"), {0.0f, 1.0f, -7.0f}, glm::quat(1, 0, 0, 0));
  auto* controller = car->GetComponent<VehicleController>();
  controller->input.throttle = 0.4f;
  controller->input.steer = 0.4f;
  return crates;
}

// Runs a single 0.02 s step without the rest of the frame, so the benchmarks time physics alone.
void StepPhysics(detail::PhysicsWorld& physics) {
  physics.SyncTransforms();
  physics.Simulate(0.02f);
  physics.DispatchContacts();
}

void BM_PhysicsStepSettled(benchmark::State& state) {
  testing::TestWorld world;
  BuildBlock();
  world.StepSeconds(4.0f);
  auto& physics = detail::PhysicsWorld::Get();
  for (auto _ : state) StepPhysics(physics);
}
BENCHMARK(BM_PhysicsStepSettled)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepCratesAwake(benchmark::State& state) {
  testing::TestWorld world;
  const std::vector<Rigidbody*> crates = BuildBlock();
  world.StepSeconds(4.0f);
  auto& physics = detail::PhysicsWorld::Get();
  for (auto _ : state) {
    // Woken before each step, because crates at rest would otherwise fall asleep again and drop
    // out of the cost. The wake calls are part of the measured time.
    for (Rigidbody* crate : crates) crate->WakeUp();
    StepPhysics(physics);
  }
}
BENCHMARK(BM_PhysicsStepCratesAwake)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace curbside
