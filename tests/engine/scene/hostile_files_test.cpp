// Scene and template files written to break the loader: deep nesting, numbers
// out of range, physical values no body can have, names that leave the asset
// folder or hold control characters.
// Each must end in one short line naming the file and the JSON path, never in
// a crash or a message spread over several lines.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_loads.h"
#include "support/test_world.h"

namespace curbside {

// Gives scene files a field of type PrefabRef, so that UnknownTemplateInAField can name a missing
// template from inside a component instead of from an object's own "prefab" key.
class TemplateHolder : public Component {
  CURBSIDE_COMPONENT(TemplateHolder)
  PrefabRef spawn;
};

CURBSIDE_REGISTER_COMPONENT(TemplateHolder, Field("spawn", &TemplateHolder::spawn))

namespace {

using testing::TestWorld;

std::string Repeat(const std::string& text, int count) {
  std::string repeated;
  // Reserves once for the whole result, as some cases ask for 100000 copies. The count is widened
  // before multiplying so the product is computed in size_t, and it must not be negative.
  repeated.reserve(text.size() * static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) repeated += text;
  return repeated;
}

// A chain of single children `depth` levels below the entry, ending in `leaf`.
std::string ChildChain(int depth, const std::string& leaf) {
  // ChildChain(2, "{}") gives {"children": [{"children": [{}]}]}. Each level adds an object and an
  // array, so a chain of 55 is 110 levels of JSON and stays under the limit of 128 on its own.
  return Repeat(R"({"children": [)", depth) + leaf + Repeat("]}", depth);
}

struct AssetFile {
  std::string path;  // under the asset folder
  std::string text;
};

// The file and path are joined by a colon and a space and must stand together in the message,
// while the reason may appear anywhere in it. The path may be just the beginning of the reported
// one, and leaving both empty checks little more than the reason.
struct HostileCase {
  std::string name;
  std::vector<AssetFile> files;
  std::string expectedFile;
  std::string expectedPath;
  std::string expectedReason;
};

// A physical value that would throw a body about or turn its place to NaN.
HostileCase PhysicalValue(const std::string& name, const std::string& component,
                          const std::string& field, const std::string& value,
                          const std::string& reason) {
  // The value is pasted in as raw JSON, so numbers and arrays both work. The component is the
  // first of the first object, which fixes the path: a bad mass is reported at
  // /objects/0/components/0/mass.
  return {name,
          {{"scenes/Splash.json", R"({"objects": [{"name": "A", "components": [{"type": ")" +
                                      component + R"(", ")" + field + R"(": )" + value + "}]}]}"}},
          "Splash.json",
          "/objects/0/components/0/" + field,
          reason};
}

std::vector<HostileCase> PhysicalValueCases() {
  // The message prints the number in its own format, so 3e38 in the file is expected back as
  // 3e+38. That value still fits a 32-bit float, whose largest is about 3.4e38, so the range check
  // has to refuse it. For arrays the reason begins with the index of the bad element, [1] for the
  // -1 in [1, -1, 1].
  const std::string mass = "expected a number from 0.001 to 1e+06, found ";
  return {
      PhysicalValue("MassZero", "Rigidbody", "mass", "0", mass + "0"),
      PhysicalValue("MassNegative", "Rigidbody", "mass", "-1500", mass + "-1500"),
      PhysicalValue("MassTiny", "Rigidbody", "mass", "1e-30", mass + "1e-30"),
      PhysicalValue("MassDenormal", "Rigidbody", "mass", "1e-40", mass + "1e-40"),
      PhysicalValue("MassHuge", "Rigidbody", "mass", "3e38", mass + "3e+38"),
      PhysicalValue("DragNegative", "Rigidbody", "drag", "-0.5",
                    "expected a number from 0 to 1e+06, found -0.5"),
      PhysicalValue("AngularDragNegative", "Rigidbody", "angularDrag", "-2", "found -2"),
      PhysicalValue("BoxSizeNegative", "BoxCollider", "size", "[1, -1, 1]",
                    "[1]: expected a number from 0 to 1e+05, found -1"),
      PhysicalValue("BoxSizeHuge", "BoxCollider", "size", "[1, 1, 1e30]", "[2]: "),
      PhysicalValue("WheelRadiusZero", "VehicleController", "wheelRadius", "0",
                    "from 0.05 to 5, found 0"),
      PhysicalValue("SuspensionStiffnessNegative", "VehicleController", "suspensionStiffness",
                    "-30", "found -30"),
      PhysicalValue("EngineForceHuge", "VehicleController", "engineForce", "3e38",
                    "expected a number from 0 to 1e+07, found 3e+38"),
      PhysicalValue("MaxSpeedNegative", "VehicleController", "maxSpeedKmh", "-120", "found -120"),
  };
}

std::vector<HostileCase> HostileCases() {
  const std::string scene = "scenes/Splash.json";
  const auto oneObject = [](const std::string& object) {
    return R"({"objects": [)" + object + "]}";
  };
  std::vector<HostileCase> cases = PhysicalValueCases();
  // The deeply nested texts are cut off without closing brackets, so the depth limit has to be
  // reported before the parser runs into the end of the text. In the last case each file is
  // shallow enough alone, and only together do the 20, 55 and 55 levels of children make 130, more
  // than 128.
  const std::vector<HostileCase> others = {
      {"ChildrenNestedTwentyThousandDeep",
       {{scene, R"({"objects": [)" + Repeat(R"({"children":[)", 20000)}},
       "Splash.json",
       "/objects/0/children/0/children/0",
       "nested deeper than 128 levels"},
      {"ChildrenNestedTenThousandDeep",
       {{scene, R"({"objects": [)" + Repeat(R"({"children":[)", 10000)}},
       "Splash.json",
       "/objects/0/children/0",
       "nested deeper than 128 levels"},
      {"TemplateValueNestedHundredThousandDeep",
       {{"prefabs/Deep.json",
         R"({"object": {"rect": {}, "components": [{"type": "Image", "color": )" +
             Repeat("[", 100000)}},
       "Deep.json",
       "/object/components/0/color/0/0",
       "nested deeper than 128 levels"},
      {"TemplateWithDeepUnknownKey",
       {{"prefabs/Odd.json", R"({"object": {"name": "A", "extra": )" + Repeat(R"({"k":)", 100000)}},
       "Odd.json",
       "/object/extra/k/k",
       "nested deeper than 128 levels"},
      {"NumberOverflow",
       {{scene, oneObject(R"({"name": "A", "position": [1e309, 0, 0]})")}},
       "Splash.json",
       "/objects/0/position/0",
       "number overflow"},
      {"TemplateNameTooLong",
       {{scene, oneObject(R"({"prefab": ")" + std::string(300, 'x') + R"("})")}},
       "Splash.json",
       "/objects/0/prefab",
       "longer than 200 characters"},
      {"TemplateNameLeavesTheAssetFolder",
       {{scene, oneObject(R"({"prefab": "../scenes/Splash"})")}},
       "Splash.json",
       "/objects/0/prefab",
       R"(contains "..")"},
      {"TemplateNameWithBackslash",
       {{scene, oneObject(R"({"prefab": "a\\b"})")}},
       "Splash.json",
       "/objects/0/prefab",
       R"(contains "\")"},
      {"TemplateNameWithNul",
       {{scene, oneObject(R"({"prefab": "a\u0000b"})")}},
       "Splash.json",
       "/objects/0/prefab",
       R"("a\x00b" contains a NUL character)"},
      {"NewlineInKey",
       {{scene, oneObject(R"({"na\nme": "A"})")}},
       "Splash.json",
       "/objects/0/na\\nme",
       R"(unknown key "na\nme")"},
      {"NewlineInReference",
       {{scene, oneObject(R"({"name": "A", "components": [
           {"type": "LoadingManager", "loadingBar": {"ref": "A\nB"}}]})")}},
       "Splash.json",
       "/objects/0/components/0/loadingBar",
       R"(reference "A\nB" leads nowhere)"},
      {"NewlineInObjectName",
       {{scene, oneObject(R"({"name": "A\nB", "components": [
           {"type": "LoadingManager", "loadingText": {"ref": "A\nB"}}]})")}},
       "Splash.json",
       "/objects/0/components/0/loadingText",
       R"(object "A\nB" has no Text)"},
      {"UnknownTemplateInAField",
       {{scene, oneObject(R"({"name": "A", "components": [
           {"type": "TemplateHolder", "spawn": {"prefab": "Missing"}}]})")}},
       "Splash.json",
       "/objects/0/components/0/spawn",
       R"(no template named "Missing")"},
      {"TemplatesInsideTemplatesNestedTooDeep",
       {{"prefabs/Tall.json", R"({"object": )" + ChildChain(55, R"({"prefab": "Taller"})") + "}"},
        {"prefabs/Taller.json", R"({"object": )" + ChildChain(55, "{}") + "}"},
        {scene, oneObject(ChildChain(20, R"({"prefab": "Tall"})"))}},
       "",
       "",
       "nested deeper than 128 levels"},
  };
  cases.insert(cases.end(), others.begin(), others.end());
  return cases;
}

class HostileFileTest : public ::testing::TestWithParam<HostileCase> {
 protected:
  void WriteAssets(const std::filesystem::path& dir, const std::vector<AssetFile>& files) {
    // An ofstream does not create missing folders and would fail silently, so both are made even
    // when a case fills only one.
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "prefabs");
    // Each temporary stream is closed at the end of its statement, so the files are complete
    // before validation reads them.
    for (const AssetFile& file : files) std::ofstream(dir / file.path) << file.text;
  }
};

TEST_P(HostileFileTest, StartUpRefusesItInOneLineNamingFileAndPath) {
  TestWorld world;
  const HostileCase& hostile = GetParam();
  const auto assets = world.dataDir() / "assets";
  WriteAssets(assets, hostile.files);
  detail::AssetCatalog::Get().Configure(assets, {});
  try {
    detail::ValidateAssets();
    // FAIL returns from the test and is not caught below. An exception of another type than
    // SceneError also fails the test, because only that type is handled.
    FAIL() << "the broken files passed";
  } catch (const detail::SceneError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find(hostile.expectedFile + ": " + hostile.expectedPath), std::string::npos)
        << message;
    EXPECT_NE(message.find(hostile.expectedReason), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    // Bounds the message even when the file holds a 300-character name or 100000 brackets, so the
    // loader cannot echo its input whole.
    EXPECT_LT(message.size(), 500u) << message;
  }
}

// The case name becomes part of the test name, so it must be unique and consist of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(SceneFiles, HostileFileTest, ::testing::ValuesIn(HostileCases()),
                         [](const auto& tested) { return tested.param.name; });

TEST(SceneNames, NamesThatWouldLeaveTheAssetFolderAreRefused) {
  TestWorld world;
  // The NUL case passes its length of 7 explicitly. Without it the string would end at "Spl" and
  // the name would be harmless.
  const struct {
    std::string name;
    std::string reason;
  } cases[] = {
      {"../scenes/Splash", R"(contains "..")"},
      {"scenes/Splash", R"(contains "/")"},
      {"a\\Splash", R"(contains "\")"},
      {std::string("Spl\0ash", 7), "contains a NUL character"},
      {std::string(300, 'x'), "longer than 200 characters"},
      {"", "is empty"},
  };
  for (const auto& bad : cases) {
    // Scenes and templates must refuse the same names. std::function gives the two lambdas, each
    // of its own type, a common type to be listed together.
    for (const auto& load : {std::function<void()>([&] { detail::LoadSceneNow(bad.name); }),
                             std::function<void()>([&] { (void)detail::LoadPrefab(bad.name); })}) {
      try {
        load();
        ADD_FAILURE() << "loaded " << bad.name;
      } catch (const detail::SceneError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(bad.reason), std::string::npos) << message;
        // Shorter than the longest name tried, which has 300 characters, so the message cannot
        // repeat that name in full.
        EXPECT_LT(message.size(), 200u) << message;
      }
    }
  }
  // After all the refused loads the scene that was active at the start is still the active one.
  EXPECT_EQ(SceneManager::activeSceneName(), "Test");
}

}  // namespace
}  // namespace curbside
