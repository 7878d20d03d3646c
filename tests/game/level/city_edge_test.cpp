// The shipped city has no edge to fall off: a player who turns off the
// first level's spawn towards the nearest edge and keeps the throttle down
// meets the wall and stays in the city, with no rescue offer and no end.
#include <gtest/gtest.h>

#include "engine/scene/scene_loader.h"
#include "game/level/game_manager.h"
#include "game/level/hood_script.h"
#include "game/level/world_bounds.h"
#include "support/test_world.h"

namespace curbside::testing {
namespace {

TEST(CityEdge, SteeringRightOffTheFirstSpawnAndHoldingTheThrottleKeepsTheTaxiInTheCity) {
  TestWorld world;
  detail::AssetCatalog::Get().Configure(CURBSIDE_ASSET_DIR, {});
  PreferenceStore::SetInt("Level", 1);
  PreferenceStore::SetInt("On", 1);
  SceneManager::LoadScene("Game Play");
  world.Step(2);
  ASSERT_NE(GameManager::instance.get(), nullptr);
  GameObject* taxi = GameManager::instance->Vehicle.get();
  const WorldBounds* bounds =
      GameObject::Find("City/Bounds/WorldBounds")->GetComponent<WorldBounds>();
  const glm::vec3 start = taxi->transform->position();
  world.runtime().QueueKey("up", true);
  world.runtime().QueueKey("right", true);
  world.StepSeconds(1.2f);
  world.runtime().QueueKey("right", false);
  for (int second = 0; second < 20; ++second) {
    world.StepSeconds(1.0f);
    const glm::vec3 at = taxi->transform->position();
    ASSERT_TRUE(bounds->Contains(at))
        << "after " << second + 2 << " s at " << at.x << ", " << at.y << ", " << at.z;
    ASSERT_GT(at.y, -0.5f) << "fell through the ground after " << second + 2 << " s";
  }
  EXPECT_GT(glm::distance(start, taxi->transform->position()), 40.0f) << "the taxi drove off";
  EXPECT_FALSE(HoodScript::instance->savemeImage->activeSelf());
  EXPECT_FALSE(HoodScript::instance->gameOver);
}

}  // namespace
}  // namespace curbside::testing
