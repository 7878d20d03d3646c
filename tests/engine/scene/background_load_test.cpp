// Background loads build a budget of objects per frame, whatever the shape of
// the tree, and activate the scene the frame after they reach 0.9.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_loads.h"
#include "support/test_world.h"

namespace curbside {
namespace {

using testing::TestWorld;

// One root holding `count - 1` children: one root, many objects.
std::string OneRootScene(std::size_t count) {
  std::string children;
  // Starts at 1 because the root counts too: OneRootScene(4) makes C1, C2 and C3 under Root, four
  // objects in all.
  for (std::size_t i = 1; i < count; ++i) {
    children += (i > 1 ? ", " : "") + std::string(R"({"name": "C)") + std::to_string(i) + R"("})";
  }
  return R"({"objects": [{"name": "Root", "children": [)" + children + "]}]}";
}

TEST(BackgroundLoads, BuildABudgetOfObjectsPerFrameAndActivateTheFrameAfter) {
  TestWorld world;
  world.LoadSceneText("Old", R"({"objects": [{"name": "Old"}]})");
  // Three full budgets and 10 objects more, so the fourth frame builds a partial batch and the
  // fifth is left for activation.
  const std::size_t count = 3 * detail::kSceneObjectsPerFrame + 10;
  detail::AssetCatalog::Get().AddSceneText("Big", OneRootScene(count));
  auto operation = SceneManager::LoadSceneAsync("Big");
  std::vector<float> seen;
  // The cap of 20 frames turns a load that never finishes into a failed size check instead of a
  // hang.
  while (!operation->isDone() && seen.size() < 20) {
    world.Step();
    seen.push_back(operation->progress());
    // The step that completes the load also switches scenes, so the old name is only expected
    // while the operation is still running.
    if (!operation->isDone()) {
      EXPECT_EQ(SceneManager::activeSceneName(), "Old");
    }
  }
  const float total = static_cast<float>(count);
  const float budget = static_cast<float>(detail::kSceneObjectsPerFrame);
  // Progress is 0.9 times the share of objects built. The last 10 bring it to exactly 0.9 in frame
  // four, and 1.0 comes with activation.
  const std::vector<float> expected = {0.9f * budget / total, 0.9f * 2 * budget / total,
                                       0.9f * 3 * budget / total, 0.9f, 1.0f};
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_FLOAT_EQ(seen[i], expected[i]) << i;
  EXPECT_EQ(SceneManager::activeSceneName(), "Big");
  EXPECT_EQ(GameObject::Find("Root")->transform->childCount(), static_cast<int>(count - 1));
  EXPECT_EQ(GameObject::Find("Old"), nullptr);
}

TEST(BackgroundLoads, ABrokenSceneIsLoggedAndTheRunningSceneStays) {
  TestWorld world;
  world.LoadSceneText("Old", R"({"objects": [{"name": "Old"}]})");
  detail::AssetCatalog::Get().AddSceneText("Broken", R"({"objects": [{"name": "A", "x": 1}]})");
  auto operation = SceneManager::LoadSceneAsync("Broken");
  // Marked after the load call, so the single line expected below has to be logged while the
  // frames run.
  const std::size_t linesBefore = detail::LogMark();
  world.Step(3);
  EXPECT_TRUE(operation->isDone());
  EXPECT_EQ(SceneManager::activeSceneName(), "Old");
  EXPECT_NE(GameObject::Find("Old"), nullptr);
  const auto lines = detail::LoggedSince(linesBefore).lines;
  // Must stop the test here on an empty list, since back() on an empty vector is undefined.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines.back(),
            R"(Scene "Broken" couldn't be loaded: scene "Broken": /objects/0/x: unknown key "x")");
}

}  // namespace
}  // namespace curbside
