// The autopilot's load: a "Game Play" frame with the autopilot driving,
// measured against a bare Bullet world that holds the same bodies and is
// stepped as often; a whole level 1 run (game seconds per wall second);
// and building the "Game Play" scene from its file.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "app/autopilot_run.h"
#include "engine/core/clock.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_loads.h"
#include "support/test_world.h"

namespace curbside {
namespace {

// Level 15 has the longest clock, so the run does not end under a benchmark.
constexpr int kLongestLevel = 15;
constexpr int kFramesTimed = 20000;
constexpr float kWarmUpSeconds = 5.0f;

// A level started as the app starts it with --autopilot --level N.
std::unique_ptr<detail::AutopilotRun> StartLevel(testing::TestWorld& world, int level) {
  detail::StoreLevelToPlay(level);
  auto run = std::make_unique<detail::AutopilotRun>();
  detail::LoadSceneNow(detail::kLevelScene);
  world.Step();
  return run;
}

void BM_GamePlayFrameWithAutopilot(benchmark::State& state) {
  testing::TestWorld world;
  const auto run = StartLevel(world, kLongestLevel);
  world.StepSeconds(kWarmUpSeconds);
  const int stepsBefore = detail::PhysicsWorld::Get().stepCount();
  for (auto _ : state) world.Step();
  state.counters["steps/frame"] =
      static_cast<double>(detail::PhysicsWorld::Get().stepCount() - stepsBefore) /
      static_cast<double>(state.iterations());
  state.counters["colliders"] = detail::PhysicsWorld::Get().world().getNumCollisionObjects();
}
BENCHMARK(BM_GamePlayFrameWithAutopilot)->Iterations(kFramesTimed)->Unit(benchmark::kMicrosecond);

// The engine's Bullet objects copied into a world of their own: the same
// shapes where they stand, the bodies with their mass and kept awake, as
// the driven car is.
class BareWorld {
 public:
  explicit BareWorld(btDiscreteDynamicsWorld& source)
      : dispatcher_(&configuration_),
        world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
    world_.setGravity(source.getGravity());
    for (int i = 0; i < source.getNumCollisionObjects(); ++i) {
      const btCollisionObject* object = source.getCollisionObjectArray()[i];
      const btRigidBody* body = btRigidBody::upcast(object);
      if (body && body->getInvMass() > 0.0f) {
        const btScalar mass = 1.0f / body->getInvMass();
        btVector3 inertia(0, 0, 0);
        body->getCollisionShape()->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(
            mass, nullptr, const_cast<btCollisionShape*>(body->getCollisionShape()), inertia);
        info.m_startWorldTransform = body->getWorldTransform();
        auto copy = std::make_unique<btRigidBody>(info);
        copy->setActivationState(DISABLE_DEACTIVATION);
        world_.addRigidBody(copy.get());
        bodies_.push_back(std::move(copy));
      } else {
        auto copy = std::make_unique<btCollisionObject>();
        copy->setCollisionShape(const_cast<btCollisionShape*>(object->getCollisionShape()));
        copy->setWorldTransform(object->getWorldTransform());
        copy->setCollisionFlags(object->getCollisionFlags());
        world_.addCollisionObject(copy.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        copy->forceActivationState(ISLAND_SLEEPING);
        statics_.push_back(std::move(copy));
      }
    }
  }
  ~BareWorld() {
    for (auto& body : bodies_) world_.removeRigidBody(body.get());
    for (auto& object : statics_) world_.removeCollisionObject(object.get());
  }

  void Step() { world_.stepSimulation(0.02f, 1, 0.02f); }

 private:
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
};

// One frame's worth of physics: 1/60 s of 0.02 s steps, as the game takes them.
void BM_BareBulletFrameSameBodies(benchmark::State& state) {
  testing::TestWorld world;
  const auto run = StartLevel(world, kLongestLevel);
  world.StepSeconds(kWarmUpSeconds);
  BareWorld bare(detail::PhysicsWorld::Get().world());
  double owed = 0.0;
  long steps = 0;
  for (auto _ : state) {
    owed += 1.0 / 60.0;
    while (owed + detail::Clock::kEpsilon >= 0.02) {
      bare.Step();
      owed -= 0.02;
      ++steps;
    }
  }
  state.counters["steps/frame"] =
      static_cast<double>(steps) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BareBulletFrameSameBodies)->Iterations(kFramesTimed)->Unit(benchmark::kMicrosecond);

// A whole level 1 run on one core, from the scene load to "Game Over".
void BM_Level1RunHeadless(benchmark::State& state) {
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  for (auto _ : state) {
    testing::TestWorld world;
    const auto startedAt = std::chrono::steady_clock::now();
    const double gameAtStart = detail::Clock::Get().unscaledTime;
    const auto run = StartLevel(world, 1);
    while (!run->RunEnded()) world.Step();
    gameSeconds += detail::Clock::Get().unscaledTime - gameAtStart;
    wallSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt).count();
  }
  state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
  state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_Level1RunHeadless)->Iterations(3)->Unit(benchmark::kMillisecond);

// The "Game Play" file as the game builds it once the start-up check has
// parsed it.
void BM_BuildGamePlayScene(benchmark::State& state) {
  testing::TestWorld world;
  detail::ValidateAssets();
  for (auto _ : state) {
    auto roots = detail::BuildScene(detail::kLevelScene);
    state.PauseTiming();
    roots.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildGamePlayScene)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace curbside
