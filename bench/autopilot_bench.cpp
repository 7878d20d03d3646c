// The autopilot's load: a "Game Play" frame with the autopilot driving,
// measured against a bare Bullet world that holds the same bodies and is
// stepped as often; whole runs of levels 1 and 15 (game seconds per wall
// second); and building the "Game Play" scene from its file. scripts/bench
// runs them on one core.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "app/autopilot_run.h"
#include "engine/core/clock.h"
#include "engine/physics/city_world.h"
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
  testing::TestWorld world(detail::RuntimeOptions{});  // as the game runs headless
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

// The engine's Bullet objects copied into a world of their own and set up
// as the engine sets them up: the same shapes where they stand, the same
// flags, filters and sleeping states, the bodies with their mass, damping
// and gravity, and bounds updated only for objects that are awake. World is
// Bullet's own world, or the engine's city world over it.
template <class World>
class BareWorld {
 public:
  explicit BareWorld(btDiscreteDynamicsWorld& source)
      : dispatcher_(&configuration_),
        world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
    world_.setGravity(source.getGravity());
    world_.setForceUpdateAllAabbs(source.getForceUpdateAllAabbs());
    for (int i = 0; i < source.getNumCollisionObjects(); ++i) {
      const btCollisionObject* object = source.getCollisionObjectArray()[i];
      const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
      const int group = proxy->m_collisionFilterGroup;
      const int mask = proxy->m_collisionFilterMask;
      if (const btRigidBody* body = btRigidBody::upcast(object)) {
        world_.addRigidBody(CopyBody(*body), group, mask);
      } else {
        auto copy = std::make_unique<btCollisionObject>();
        CopyObject(*object, *copy);
        world_.addCollisionObject(copy.get(), group, mask);
        objects_.push_back(std::move(copy));
      }
      world_.getCollisionObjectArray()[i]->forceActivationState(object->getActivationState());
    }
  }
  ~BareWorld() {
    for (auto& body : bodies_) world_.removeRigidBody(body.get());
    for (auto& object : objects_) world_.removeCollisionObject(object.get());
  }

  void Step() { world_.stepSimulation(0.02f, 1, 0.02f); }

 private:
  static void CopyObject(const btCollisionObject& from, btCollisionObject& to) {
    to.setCollisionShape(const_cast<btCollisionShape*>(from.getCollisionShape()));
    to.setWorldTransform(from.getWorldTransform());
    to.setInterpolationWorldTransform(from.getInterpolationWorldTransform());
    to.setCollisionFlags(from.getCollisionFlags());
  }

  btRigidBody* CopyBody(const btRigidBody& from) {
    const btScalar mass = from.getInvMass() > 0.0f ? 1.0f / from.getInvMass() : 0.0f;
    btRigidBody::btRigidBodyConstructionInfo info(
        mass, nullptr, const_cast<btCollisionShape*>(from.getCollisionShape()),
        from.getLocalInertia());
    info.m_linearDamping = from.getLinearDamping();
    info.m_angularDamping = from.getAngularDamping();
    auto copy = std::make_unique<btRigidBody>(info);
    CopyObject(from, *copy);
    copy->setFlags(from.getFlags());
    copy->setLinearFactor(from.getLinearFactor());
    copy->setAngularFactor(from.getAngularFactor());
    copy->setLinearVelocity(from.getLinearVelocity());
    copy->setAngularVelocity(from.getAngularVelocity());
    copy->setGravity(from.getGravity());
    bodies_.push_back(std::move(copy));
    return bodies_.back().get();
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  World world_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

// One frame's worth of physics: 1/60 s of 0.02 s steps, as the game takes them.
template <class World>
void BareFrames(benchmark::State& state) {
  testing::TestWorld world(detail::RuntimeOptions{});  // as the game runs headless
  const auto run = StartLevel(world, kLongestLevel);
  world.StepSeconds(kWarmUpSeconds);
  BareWorld<World> bare(detail::PhysicsWorld::Get().world());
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
void BM_BareBulletFrameSameBodies(benchmark::State& state) {
  BareFrames<btDiscreteDynamicsWorld>(state);
}
BENCHMARK(BM_BareBulletFrameSameBodies)->Iterations(kFramesTimed)->Unit(benchmark::kMicrosecond);

void BM_BareCityWorldFrameSameBodies(benchmark::State& state) {
  BareFrames<detail::CityWorld>(state);
}
BENCHMARK(BM_BareCityWorldFrameSameBodies)->Iterations(kFramesTimed)->Unit(benchmark::kMicrosecond);

// A whole level run, from the scene load to "Game Over".
void BM_LevelRunHeadless(benchmark::State& state) {
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  for (auto _ : state) {
    testing::TestWorld world(detail::RuntimeOptions{});  // as the game runs headless
    const auto startedAt = std::chrono::steady_clock::now();
    const double gameAtStart = detail::Clock::Get().unscaledTime;
    const auto run = StartLevel(world, static_cast<int>(state.range(0)));
    while (!run->RunEnded()) world.Step();
    gameSeconds += detail::Clock::Get().unscaledTime - gameAtStart;
    wallSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt).count();
  }
  state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
  state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_LevelRunHeadless)
    ->Arg(1)
    ->Arg(kLongestLevel)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The "Game Play" file as the game builds it once the start-up check has
// parsed it.
void BM_BuildGamePlayScene(benchmark::State& state) {
  testing::TestWorld world(detail::RuntimeOptions{});  // as the game runs headless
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
