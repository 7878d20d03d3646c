#include "support/test_world.h"

#include <unistd.h>
#include <atomic>
#include <memory>
#include <stdexcept>

#include "engine/ads/ads_setup.h"
#include "engine/ads/simulated_networks.h"
#include "engine/app/app_setup.h"
#include "engine/app/runtime.h"
#include "engine/app/toast.h"
#include "engine/core/frame_systems_internal.h"
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_loads.h"

namespace curbside::testing {

namespace {
std::unique_ptr<detail::Runtime>& CurrentRuntime() {
  static std::unique_ptr<detail::Runtime> runtime;
  return runtime;
}

std::filesystem::path FreshDirectory() {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("curbside-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}
}  // namespace

TestWorld::TestWorld(const detail::RuntimeOptions& options) : dataDir_(FreshDirectory()) {
  if (CurrentRuntime()) throw std::logic_error("only one TestWorld at a time");
  detail::ConfigureApplication({});
  detail::ClearRemoteSettings();
  detail::OpenPreferenceStore(dataDir_);
  detail::AssetCatalog::Get().Configure(CURBSIDE_ASSET_DIR, {});
  detail::ConfigureAds({CURBSIDE_ASSET_DIR, dataDir_, false});
  detail::ToastLayer::Get().Clear();
  CurrentRuntime() = std::make_unique<detail::Runtime>(options);
  detail::World::Get().ReplaceScene("Test", {});
}

TestWorld::~TestWorld() {
  CurrentRuntime().reset();
  detail::SimulatedAds::Get().Reset();
  detail::ToastLayer::Get().Clear();
  Time::SetTimeScale(1.0f);
  detail::AssetCatalog::Get().ClearSceneTexts();
  detail::ClosePreferenceStore();
  detail::ClearRemoteSettings();
  std::error_code ignored;
  std::filesystem::remove_all(dataDir_, ignored);
}

GameObject* TestWorld::CreateRoot(const std::string& name) {
  return GameObject::Create(name);
}

void TestWorld::LoadSceneText(const std::string& sceneName, const std::string& json) {
  detail::AssetCatalog::Get().AddSceneText(sceneName, json);
  detail::LoadSceneNow(sceneName);
}

void TestWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) CurrentRuntime()->RunFrame();
}

void TestWorld::StepSeconds(float unscaledSeconds) {
  const double step = CurrentRuntime()->virtualStep();
  Step(static_cast<int>(unscaledSeconds / step + 0.5));
}

const detail::DrawList& TestWorld::drawList() const {
  return CurrentRuntime()->lastDrawList();
}

detail::Runtime& TestWorld::runtime() {
  return *CurrentRuntime();
}

void TestWorld::PressKey(const std::string& name) {
  CurrentRuntime()->QueueKey(name, true);
  Step();
  CurrentRuntime()->QueueKey(name, false);
}

void TestWorld::Click(const glm::vec2& position) {
  CurrentRuntime()->QueuePointer({detail::PointerEvent::Phase::Down, position, 0});
  CurrentRuntime()->QueuePointer({detail::PointerEvent::Phase::Up, position, 0});
  Step();
}

}  // namespace curbside::testing
