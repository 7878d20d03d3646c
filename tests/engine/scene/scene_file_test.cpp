// Scene and template files: broken files name the file and the path inside
// it; good files build with their references resolved.
#include <gtest/gtest.h>

#include "engine/scene/scene_loader.h"
#include "game/state/loading_manager.h"
#include "support/test_world.h"

namespace curbside {
namespace {

using testing::TestWorld;

struct BrokenCase {
  const char* name;
  const char* json;
  const char* expectedPath;
  const char* expectedReason;
};

const BrokenCase kBrokenScenes[] = {
    {"UnknownComponent", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
     "/objects/0/components/0/type", "unknown component \"Nope\""},
    {"UnknownField",
     R"({"objects": [{"name": "A", "components": [{"type": "FpsDisplay", "speed": 3}]}]})",
     "/objects/0/components/0/speed", "unknown field \"speed\" of FpsDisplay"},
    {"WrongType",
     R"({"objects": [{"name": "A", "components": [{"type": "FpsDisplay", "interval": "fast"}]}]})",
     "/objects/0/components/0/interval", "expected a number"},
    {"BadReference", R"({"objects": [{"name": "A", "components": [
       {"type": "LoadingManager", "loadingBar": {"ref": "A/Missing"}}]}]})",
     "/objects/0/components/0/loadingBar", "reference \"A/Missing\" leads nowhere"},
    {"ReferenceToObjectWithoutTheComponent", R"({"objects": [{"name": "A", "components": [
       {"type": "LoadingManager", "loadingText": {"ref": "A"}}]}]})",
     "/objects/0/components/0/loadingText", "has no Text"},
    {"UnknownOperation", R"({"objects": [{"name": "A", "rect": {}, "components": [
       {"type": "Image"},
       {"type": "Button", "onClick": [{"target": {"ref": "A"}, "component": "LoadingManager",
                                       "operation": "Explode"}]},
       {"type": "LoadingManager"}]}]})",
     "/objects/0/components/1/onClick", "Explode"},
    {"UnknownObjectKey", R"({"objects": [{"name": "A", "colour": [1, 0, 0]}]})",
     "/objects/0/colour", "unknown key \"colour\""},
    {"NestedWrongType", R"({"objects": [{"name": "A", "children": [
       {"name": "B", "position": [1, 2]}]}]})",
     "/objects/0/children/0/position", "expected an array of 3 numbers"},
    {"NotJson", R"({"objects": [)", "/objects", "syntax error"},
};

class BrokenSceneTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSceneTest, ErrorNamesFileAndPath) {
  TestWorld world;
  const BrokenCase& broken = GetParam();
  try {
    world.LoadSceneText("Broken", broken.json);
    FAIL() << "the scene loaded";
  } catch (const detail::SceneError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("scene \"Broken\""), std::string::npos) << message;
    EXPECT_NE(message.find(broken.expectedPath), std::string::npos) << message;
    EXPECT_NE(message.find(broken.expectedReason), std::string::npos) << message;
  }
  EXPECT_NE(SceneManager::activeSceneName(), "Broken") << "no half scene replaces the old one";
}

INSTANTIATE_TEST_SUITE_P(SceneFiles, BrokenSceneTest, ::testing::ValuesIn(kBrokenScenes),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(SceneFiles, EveryShippedSceneAndTemplateBuilds) {
  TestWorld world;
  EXPECT_NO_THROW(detail::ValidateAssets());
}

TEST(Templates, InstantiatedCopiesPointAtTheirOwnParts) {
  TestWorld world;
  GameObject* canvas = world.CreateRoot("Canvas");
  canvas->AddComponent<Canvas>();
  const PrefabRef prefab = detail::LoadPrefab("LoadingScreen");
  GameObject* first =
      Instantiate(*prefab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), canvas->transform);
  GameObject* second =
      Instantiate(*prefab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), canvas->transform);
  auto* firstLoader = first->GetComponent<LoadingManager>();
  auto* secondLoader = second->GetComponent<LoadingManager>();
  ASSERT_NE(firstLoader, nullptr);
  ASSERT_NE(secondLoader, nullptr);
  EXPECT_EQ(firstLoader->loadingBar->gameObject->transform->parent(), first->transform);
  EXPECT_EQ(secondLoader->loadingBar->gameObject->transform->parent(), second->transform);
  EXPECT_EQ(LoadingManager::instance.get(), secondLoader) << "the newest loader registers itself";
}

TEST(Templates, PositionIsPlacedInTheWorld) {
  TestWorld world;
  const PrefabRef prefab = detail::LoadPrefab("LoadingScreen");
  GameObject* copy = Instantiate(*prefab, glm::vec3(3, 4, 5), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(copy->transform->position(), glm::vec3(3, 4, 5));
  EXPECT_TRUE(copy->activeInHierarchy());
}

}  // namespace
}  // namespace curbside
