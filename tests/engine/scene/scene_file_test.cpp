// Scene and template files: broken files name the file and the path inside
// it; good files build with their references resolved.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/scene/scene_loader.h"
#include "game/state/loading_manager.h"
#include "support/test_world.h"

namespace curbside {

// Holds one field of each kind that needs resolving: a template, found by name, and an object,
// found by its path in the tree. The tests below read both back after building.
class TemplateSlot : public Component {
  CURBSIDE_COMPONENT(TemplateSlot)
  PrefabRef spawn;
  Ref<GameObject> target;
};

// The strings are the keys that scene and template files use for these two members.
CURBSIDE_REGISTER_COMPONENT(TemplateSlot, Field("spawn", &TemplateSlot::spawn),
                            Field("target", &TemplateSlot::target))

namespace {

using testing::TestWorld;

// Path and reason are looked for separately anywhere in the message, so a row may give just part
// of the text, such as "has no Text".
struct BrokenCase {
  const char* name;
  const char* json;
  const char* expectedPath;
  const char* expectedReason;
};

// The array indices in the expected paths count from 0 in file order. In "UnknownOperation" the
// button is component 1 and the LoadingManager it calls comes after it as component 2, so the
// error must concern the operation's name and not a component that hasn't been reached yet.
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
    // Must throw for each row; a normal return runs into the FAIL below.
    world.LoadSceneText("Broken", broken.json);
    FAIL() << "the scene loaded";
  } catch (const detail::SceneError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("scene \"Broken\""), std::string::npos) << message;
    EXPECT_NE(message.find(broken.expectedPath), std::string::npos) << message;
    EXPECT_NE(message.find(broken.expectedReason), std::string::npos) << message;
  }
  // Checked after the catch, since the error must leave the scene that was active before in place.
  EXPECT_NE(SceneManager::activeSceneName(), "Broken") << "no half scene replaces the old one";
}

// The row's name becomes the test's name, so it may hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(SceneFiles, BrokenSceneTest, ::testing::ValuesIn(kBrokenScenes),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(SceneFiles, EveryShippedSceneAndTemplateBuilds) {
  TestWorld world;
  // A broken file makes ValidateAssets throw a SceneError, so returning normally is the whole
  // check.
  EXPECT_NO_THROW(detail::ValidateAssets());
}

TEST(Templates, InstantiatedCopiesPointAtTheirOwnParts) {
  TestWorld world;
  GameObject* canvas = world.CreateRoot("Canvas");
  canvas->AddComponent<Canvas>();
  const PrefabRef prefab = detail::LoadPrefab("LoadingScreen");
  // Both copies come from the same definition and sit under the same canvas, so a reference that
  // leads to the wrong copy would still find a bar. Comparing parents below tells them apart.
  GameObject* first =
      Instantiate(*prefab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), canvas->transform);
  GameObject* second =
      Instantiate(*prefab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), canvas->transform);
  auto* firstLoader = first->GetComponent<LoadingManager>();
  auto* secondLoader = second->GetComponent<LoadingManager>();
  ASSERT_NE(firstLoader, nullptr);
  ASSERT_NE(secondLoader, nullptr);
  // The bar is a direct child of the copy's root, so its parent shows which copy the reference
  // leads into.
  EXPECT_EQ(firstLoader->loadingBar->gameObject->transform->parent(), first->transform);
  EXPECT_EQ(secondLoader->loadingBar->gameObject->transform->parent(), second->transform);
  // Depends on the order above: the second copy is made last and takes over `instance` from the
  // first.
  EXPECT_EQ(LoadingManager::instance.get(), secondLoader) << "the newest loader registers itself";
}

TEST(Templates, PositionIsPlacedInTheWorld) {
  TestWorld world;
  const PrefabRef prefab = detail::LoadPrefab("LoadingScreen");
  // No parent is given, so the copy is a root and the position passed in is its world position.
  GameObject* copy = Instantiate(*prefab, glm::vec3(3, 4, 5), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(copy->transform->position(), glm::vec3(3, 4, 5));
  EXPECT_TRUE(copy->activeInHierarchy());
}

// References resolve against the parsed tree as the built copy will: into
// placed templates, and past a sibling of the same name whose children differ.
TEST(SceneFiles, ReferencesAreCheckedAgainstTheTreeBeforeAnythingIsBuilt) {
  TestWorld world;
  // The placed template's root is called "Loading", so a path with its file name,
  // "Canvas/LoadingScreen", is refused, while the second copy is reached by its new name. The
  // first "Twin" has no children, so the search for "Canvas/Twin/Leaf" must go on to the second.
  // "Twin/Leaf" is refused because a path starts at a root object.
  const struct {
    const char* path;
    const char* target;  // empty when the reference must be refused
  } cases[] = {
      {"Canvas/Loading/Bar", "Canvas/Loading/Bar"},
      {"Canvas/Renamed/Percent", "Canvas/Renamed/Percent"},
      {"Canvas/Twin/Leaf", "Canvas/Twin/Leaf"},
      {"Canvas/Loading/Nothing", ""},
      {"Canvas/LoadingScreen", ""},
      {"Canvas", "Canvas"},
      {"Twin/Leaf", ""},
  };
  for (const auto& tested : cases) {
    // The holder is the second root, which gives the path /objects/1/components/0/target in the
    // errors. Only the reference changes from row to row.
    const std::string scene = R"({"objects": [{"name": "Canvas", "children": [
        {"prefab": "LoadingScreen"}, {"prefab": "LoadingScreen", "name": "Renamed"},
        {"name": "Twin"}, {"name": "Twin", "children": [{"name": "Leaf"}]}]},
      {"name": "Holder", "components": [{"type": "TemplateSlot", "target": {"ref": ")" +
                              std::string(tested.path) + R"("}}]}]})";
    // Each round stores its text under the same name, which has to replace the one before, or
    // later rows would be checked against an old reference.
    detail::AssetCatalog::Get().AddSceneText("Refs", scene);
    try {
      // This only parses and checks, so a bad reference has to be refused here, before
      // LoadSceneText builds any object.
      auto definition = detail::LoadSceneDefinition("Refs");
      // Getting here means the reference was accepted, which is wrong for a row with an empty
      // target.
      ASSERT_NE(*tested.target, '\0') << tested.path << " passed the check";
      world.LoadSceneText("Refs", scene);
      auto* slot = GameObject::Find("Holder")->GetComponent<TemplateSlot>();
      ASSERT_TRUE(slot->target) << tested.path;
      // Compares the full path of the object found, so landing on another object of the same name
      // higher up would be noticed.
      EXPECT_EQ(slot->target->path(), tested.target);
    } catch (const detail::SceneError& error) {
      // A row with a target must not throw, neither in the check nor in the build; if it does, the
      // message is printed.
      EXPECT_EQ(*tested.target, '\0') << error.what();
      EXPECT_NE(std::string(error.what()).find("/objects/1/components/0/target: reference"),
                std::string::npos)
          << error.what();
    }
  }
}

class TemplateFiles : public ::testing::Test {
 protected:
  // Writes three templates that build on each other: Yard places Alias, and Alias places Spawner.
  // The scenes folder stays empty. The catalog is pointed at the folder only after all the files
  // are written.
  void SetUp() override {
    const auto assets = world_.dataDir() / "assets";
    std::filesystem::create_directories(assets / "prefabs");
    std::filesystem::create_directories(assets / "scenes");
    const auto write = [&](const std::string& name, const std::string& text) {
      std::ofstream(assets / "prefabs" / (name + ".json")) << text;
    };
    // A template that names itself in a field, one placed as another's
    // root, and one placed inside with a new name and placement.
    write("Spawner", R"({"object": {"name": "Spawner", "components": [
      {"type": "TemplateSlot", "spawn": {"prefab": "Spawner"}, "target": {"ref": "Spawner/Part"}}],
      "children": [{"name": "Part", "position": [0, 1, 0]}]}})");
    // The root entry is itself a placed template, so Alias has the component and the child of
    // Spawner, with its own name and scale.
    write("Alias", R"({"object": {"prefab": "Spawner", "name": "Alias", "scale": [2, 2, 2]}})");
    // The entry sets name, position and active but no scale, which lets the test see what becomes
    // of the 2 set by Alias.
    write("Yard", R"({"object": {"name": "Yard", "children": [
      {"prefab": "Alias", "name": "Inner", "position": [5, 0, 0], "active": false}]}})");
    detail::AssetCatalog::Get().Configure(assets, {});
  }
  // A member, so it exists before SetUp asks for its data folder and lasts until the test ends.
  TestWorld world_;
};

TEST_F(TemplateFiles, PlacedTemplatesKeepTheirOwnReferencesUnderTheirNewNames) {
  // Spawner names itself in a field, so the check must not follow such fields without end.
  EXPECT_NO_THROW(detail::ValidateAssets());
  GameObject* yard = Instantiate(*detail::LoadPrefab("Yard"), glm::vec3(0), glm::quat(1, 0, 0, 0));
  Transform* inner = yard->transform->Find("Inner");
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->localPosition(), glm::vec3(5, 0, 0));
  // The entry in Yard gives no scale, yet the result is 1 and not the 2 from Alias: the outer
  // entry replaces the whole placement, including the values it leaves out.
  EXPECT_EQ(inner->localScale(), glm::vec3(1)) << "the outer entry's placement wins";
  EXPECT_FALSE(inner->gameObject->activeSelf());
  auto* slot = inner->gameObject->GetComponent<TemplateSlot>();
  ASSERT_NE(slot, nullptr);
  ASSERT_TRUE(slot->target);
  // The file says "Spawner/Part", but the root of that template is called "Inner" here and sits
  // under Yard. The reference has to follow the renamed copy.
  EXPECT_EQ(slot->target->path(), "Yard/Inner/Part");
  ASSERT_TRUE(slot->spawn);
  // Renaming the placed copy must not change the definition it can spawn, which keeps its own
  // name.
  EXPECT_EQ(slot->spawn->name(), "Spawner");

  // Spawned alone, the same template resolves its reference under its original name.
  GameObject* spawned = Instantiate(*slot->spawn, glm::vec3(0), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(spawned->GetComponent<TemplateSlot>()->target->path(), "Spawner/Part");
  // The copy's field must hold the very definition it was made from, not a second one loaded under
  // the same name.
  EXPECT_EQ(spawned->GetComponent<TemplateSlot>()->spawn, slot->spawn) << "one definition";
}

}  // namespace
}  // namespace curbside
