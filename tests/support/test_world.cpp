/*
 * Builds, drives and tears down the one engine a test runs against. The engine sits in a
 * function-local static, which the constructor fills and the destructor empties. Calls that step,
 * feed input or read the draw list reach the runtime through it, so they need a living TestWorld.
 * Input is queued first and handled in the frames run after it.
 */
#include "support/test_world.h"

#include <unistd.h>
#include <atomic>
#include <memory>
#include <stdexcept>

#include "engine/app/engine.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_loads.h"

namespace curbside::testing {

namespace {
std::unique_ptr<detail::Engine>& CurrentEngine() {
  static std::unique_ptr<detail::Engine> engine;
  return engine;
}

detail::Runtime& CurrentRuntime() {
  return CurrentEngine()->runtime();
}

std::filesystem::path FreshDirectory() {
  static std::atomic<int> counter{0};
  // The process id keeps test programs running side by side apart, the counter the worlds within
  // one.
  auto dir = std::filesystem::temp_directory_path() /
             ("curbside-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}
}  // namespace

TestWorld::TestWorld(const detail::RuntimeOptions& options) : dataDir_(FreshDirectory()) {
  if (CurrentEngine()) throw std::logic_error("only one TestWorld at a time");
  detail::EngineSetup setup;
  setup.runtime = options;
  setup.dataDir = dataDir_;
  CurrentEngine() = std::make_unique<detail::Engine>(setup);
  detail::World::Get().ReplaceScene("Test", {});
}

TestWorld::~TestWorld() {
  // The engine goes first, so its files are removed only once it is gone; the error code keeps a
  // failed removal from throwing out of the destructor.
  CurrentEngine().reset();
  std::error_code ignored;
  std::filesystem::remove_all(dataDir_, ignored);
}

detail::RuntimeOptions TestWorld::WithDrawList() {
  detail::RuntimeOptions options;
  options.drawListWithoutDisplay = true;
  return options;
}

GameObject* TestWorld::CreateRoot(const std::string& name) {
  return GameObject::Create(name);
}

void TestWorld::LoadSceneText(const std::string& sceneName, const std::string& json) {
  detail::AssetCatalog::Get().AddSceneText(sceneName, json);
  detail::LoadSceneNow(sceneName);
}

void TestWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) CurrentRuntime().RunFrame();
}

void TestWorld::StepSeconds(float unscaledSeconds) {
  const double step = CurrentRuntime().virtualStep();
  // Rounds to the nearest frame: at 1/60 s, half a second gives 30.5, cut to 30, where a quotient
  // just under 30 would lose a frame.
  Step(static_cast<int>(unscaledSeconds / step + 0.5));
}

const detail::DrawList& TestWorld::drawList() const {
  return CurrentRuntime().lastDrawList();
}

detail::Runtime& TestWorld::runtime() {
  return CurrentRuntime();
}

void TestWorld::PressKey(const std::string& name) {
  CurrentRuntime().QueueKey(name, true);
  // The release is queued after this frame, so the key stays down until the test steps again.
  Step();
  CurrentRuntime().QueueKey(name, false);
}

void TestWorld::Click(const glm::vec2& position) {
  CurrentRuntime().QueuePointer({detail::PointerEvent::Phase::Down, position, 0});
  CurrentRuntime().QueuePointer({detail::PointerEvent::Phase::Up, position, 0});
  Step();
}

}  // namespace curbside::testing
