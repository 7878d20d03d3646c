// The engine owner: every service starts fresh with a new engine, the world
// goes before the services its objects use, and nothing reaches a service
// when no engine runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/ads/simulated_networks.h"
#include "engine/app/engine.h"
#include "engine/core/world.h"
#include "engine/ui/toast.h"
#include "platform/toast.h"
#include "support/test_world.h"

namespace curbside {

// Saves progress on its way out, as a level's state does.
class SavesOnDestroy : public Component {
  CURBSIDE_COMPONENT(SavesOnDestroy)
  void OnDestroy() override {
    // Both calls need their services alive during teardown. The stored 7 is what the next engine
    // looks for.
    PreferenceStore::SetInt("SavedOnDestroy", 7);
    Toast::Show("Saved");
  }
};

CURBSIDE_REGISTER_COMPONENT(SavesOnDestroy)

namespace {

// Emptied before use: the seed in the name can repeat between runs, and a 7 saved by an earlier
// run would let the teardown test pass without saving anything.
std::filesystem::path TemporaryDataDir() {
  auto dir =
      std::filesystem::temp_directory_path() /
      ("curbside-engine-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// The first engine ends with its scope and destroys Level on the way. The second one shares the
// data directory, so it finds the 7 only if the preference was both set and written out.
TEST(Engine, TeardownDestroysTheObjectsWhileTheirServicesStillRun) {
  const std::filesystem::path dir = TemporaryDataDir();
  detail::EngineSetup setup;
  setup.dataDir = dir;
  {
    detail::Engine engine(setup);
    GameObject::Create("Level")->AddComponent<SavesOnDestroy>();
  }
  {
    detail::Engine engine(setup);
    EXPECT_EQ(PreferenceStore::GetInt("SavedOnDestroy"), 7);
  }
  std::filesystem::remove_all(dir);
}

// The first world leaves something behind in each service it touches, including a scene load that
// no Step has carried out. The second must show none of it.
TEST(Engine, ANewEngineStartsFromFreshServices) {
  {
    testing::TestWorld world;
    Toast::Show("left over");
    Time::SetTimeScale(0.25f);
    detail::SimulatedAds::Get().SetReady(detail::AdNetwork::A, detail::AdKind::Rewarded, false);
    world.PressKey("space");
    GameObject::Create("Stray");
    SceneManager::LoadScene("Nowhere");
  }
  testing::TestWorld world;
  EXPECT_EQ(detail::ToastLayer::Get().message(), "");
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(detail::SimulatedAds::Get().network(detail::AdNetwork::A).ready[1]);
  EXPECT_TRUE(Input::GetKey("space") == false);
  EXPECT_EQ(GameObject::Find("Stray"), nullptr);
  // A load left over from the first world would come due in a frame, so one has to pass before the
  // scene's name proves anything.
  world.Step();
  EXPECT_EQ(SceneManager::activeSceneName(), "Test") << "no load left pending";
}

TEST(Engine, ServicesAreOutOfReachWithoutAnEngineAndOneEngineRunsAtATime) {
  // These two checks have to come before the world is made, since it brings an engine with it.
  EXPECT_THROW(detail::World::Get(), std::logic_error);
  EXPECT_THROW(detail::ToastLayer::Get(), std::logic_error);
  testing::TestWorld world;
  // The constructor must refuse before it replaces any service of the running engine; the Step
  // after it shows that they still work.
  EXPECT_THROW(detail::Engine(detail::EngineSetup{}), std::logic_error);
  EXPECT_NO_THROW(world.Step()) << "the refused engine took nothing from the running one";
}

}  // namespace
}  // namespace curbside
