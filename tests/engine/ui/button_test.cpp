// Click bindings from scene data: what a load accepts and rejects, and what
// running them does.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "tests/engine/ui/ui_fixture.h"

namespace curbside {

// Operations of every argument kind for bindings to call.
class ButtonTestProbe : public Component {
  CURBSIDE_COMPONENT(ButtonTestProbe)
  int clicks = 0;
  // Adds up over calls, so a binding that ran twice shows as twice its amount, while said just
  // keeps the last words.
  int total = 0;
  std::string said;
  void Count() { ++clicks; }
  void Add(int amount) { total += amount; }
  void Say(const std::string& words) { said = words; }
};
// The strings are the names scene data uses in "operation". The kind of argument a binding may
// carry follows the method's parameter: none for Count, an integer for Add, a string for Say.
CURBSIDE_REGISTER_COMPONENT(ButtonTestProbe, Operation("Count", &ButtonTestProbe::Count),
                            Operation("Add", &ButtonTestProbe::Add),
                            Operation("Say", &ButtonTestProbe::Say))

namespace testing {
namespace {

// Menu and Other carry probes; Canvas/Play is a full-screen button.
std::string SceneWithBindings(const std::string& bindings, const std::string& labelFields = "") {
  // Builds the scene by splicing text into JSON. Bindings are the comma-separated elements of the
  // onClick array, and an empty string leaves that array empty. Label fields follow the "text"
  // entry directly, so they have to start with a comma, as in , "alignment": "LowerRight".
  return R"({"objects": [
    {"name": "Menu", "components": [{"type": "ButtonTestProbe"}]},
    {"name": "Other", "components": [{"type": "ButtonTestProbe"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Play", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       "components": [{"type": "Image"}, {"type": "Button", "onClick": [)" +
         bindings + R"(]}],
       "children": [{"name": "Label", "components": [{"type": "Text", "text": "Play")" +
         labelFields + R"(}]}]}]}]})";
}

// The path has to name an existing object, because the result of Find is used straight away. Tests
// that destroy an object must not ask for its probe afterwards.
ButtonTestProbe* Probe(const std::string& path) {
  return GameObject::Find(path)->GetComponent<ButtonTestProbe>();
}

TEST(ClickBindings, RunTheBoundOperationsWithTheirArguments) {
  TestWorld world;
  world.LoadSceneText("Bindings", SceneWithBindings(R"(
      {"target": {"ref": "Menu"}, "component": "ButtonTestProbe", "operation": "Count"},
      {"target": {"ref": "Menu"}, "component": "ButtonTestProbe", "operation": "Add", "argument": 3},
      {"target": {"ref": "Other"}, "component": "ButtonTestProbe", "operation": "Say",
       "argument": "hello"})"));
  world.Step();
  // The centre of the 1280 by 720 screen; Play is stretched over all of it, so any point would do.
  world.Click({640, 360});
  world.Step();
  EXPECT_EQ(Probe("Menu")->clicks, 1);
  EXPECT_EQ(Probe("Menu")->total, 3);
  EXPECT_EQ(Probe("Other")->said, "hello");

  // Press is the reflected operation scripts call; it obeys interactable as a click does.
  auto* button = GameObject::Find("Canvas/Play")->GetComponent<Button>();
  // Looked up by name through the type information, the way a caller without the C++ class would
  // reach it. Press takes no argument, hence the empty value in the call.
  const OperationInfo* press = button->type().FindOperation("Press");
  ASSERT_NE(press, nullptr);
  press->call(*button, {});
  // One run from the click and one from Press. All bindings run again each time, so the Menu total
  // would now be 6.
  EXPECT_EQ(Probe("Menu")->clicks, 2);
  // With the button switched off, calling Press directly must not run the bindings either, so the
  // count stays at 2.
  button->interactable = false;
  button->Press();
  EXPECT_EQ(Probe("Menu")->clicks, 2);
}

TEST(ClickBindings, AMissingTargetIsLoggedAndSkipped) {
  TestWorld world;
  world.LoadSceneText("Bindings", SceneWithBindings(R"(
      {"target": {"ref": "Other"}, "component": "ButtonTestProbe", "operation": "Count"},
      {"target": {"ref": "Menu"}, "component": "ButtonTestProbe", "operation": "Count"})"));
  // The scene loads with a valid target, which is then destroyed and stepped away. This is the
  // case that checks at load time cannot catch.
  Destroy(GameObject::Find("Other"));
  world.Step();
  GameObject::Find("Canvas/Play")->GetComponent<Button>()->Press();
  // The broken binding comes first in the list, so this count shows that the ones after it still
  // run.
  EXPECT_EQ(Probe("Menu")->clicks, 1);
  const auto lines = detail::LoggedSince(0).lines;
  // The message has to name both the button's path and the bound operation, so the binding can be
  // found in the scene. Its position in the log is left open.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("Canvas/Play") != std::string::npos &&
           line.find("ButtonTestProbe.Count") != std::string::npos;
  }));
}

TEST(WidgetFields, EnumerationsReadByName) {
  TestWorld world;
  world.LoadSceneText("Fields", SceneWithBindings("", R"(, "alignment": "LowerRight")"));
  auto* text = GameObject::Find("Canvas/Play/Label")->GetComponent<Text>();
  EXPECT_EQ(text->alignment, TextAnchor::LowerRight);
  nlohmann::json anchor;
  nlohmann::json shape;
  // Enumerations are written as names and not as numbers, so reordering the enumerators would not
  // change the meaning of saved scenes.
  FieldCodec<TextAnchor>::Write(TextAnchor::MiddleCenter, anchor);
  FieldCodec<Image::Shape>::Write(Image::Shape::Circle, shape);
  EXPECT_EQ(anchor, "MiddleCenter");
  EXPECT_EQ(shape, "Circle");

  // What is written reads back as the same binding.
  auto* button = GameObject::Find("Canvas/Play")->GetComponent<Button>();
  // Set from code with an object pointer and an integer. Writing turns the pointer into a {"ref":
  // path} object and keeps 7 a number, the same form a scene file uses.
  button->onClick = {{GameObject::Find("Menu"), "ButtonTestProbe", "Add", 7}};
  const nlohmann::json written = button->type().FindField("onClick")->write(*button);
  EXPECT_EQ(written, nlohmann::json::parse(R"([{"target": {"ref": "Menu"},
      "component": "ButtonTestProbe", "operation": "Add", "argument": 7}])"));
}

struct LoadErrorCase {
  const char* name;
  // The whole scene as JSON text, with one thing wrong in it.
  std::string scene;
  std::vector<std::string> mentions;  // every one must appear in the message
};

// Fixes a valid target and component, so whatever is rejected lies in the fields the case adds.
std::string Binding(const std::string& fields) {
  return R"({"target": {"ref": "Menu"}, "component": "ButtonTestProbe", )" + fields + "}";
}

TEST(ClickBindings, BrokenScenesAreRejectedWithTheFieldPath) {
  // Each case breaks a single rule, and its words pin down what the message must give: the field,
  // and usually the offending value. For the unknown anchor, "MiddleCenter" is expected although
  // the scene does not contain it, so the message has to list the valid names.
  const LoadErrorCase cases[] = {
      {"unknown component type",
       SceneWithBindings(
           R"({"target": {"ref": "Menu"}, "component": "NoSuchThing", "operation": "Count"})"),
       {"onClick", "NoSuchThing"}},
      {"target lacks the component",
       SceneWithBindings(
           R"({"target": {"ref": "Canvas"}, "component": "ButtonTestProbe", "operation": "Count"})"),
       {"onClick", "Canvas", "ButtonTestProbe"}},
      {"unknown operation",
       SceneWithBindings(Binding(R"("operation": "Explode")")),
       {"onClick", "Explode"}},
      {"no operation given",
       SceneWithBindings(Binding(R"("argument": 1)")),
       {"onClick", "operation"}},
      {"string for an integer operation",
       SceneWithBindings(Binding(R"("operation": "Add", "argument": "three")")),
       {"onClick", "Add", "three"}},
      {"argument for an operation without one",
       SceneWithBindings(Binding(R"("operation": "Count", "argument": 3)")),
       {"onClick", "Count", "no argument"}},
      {"argument of no usable kind",
       SceneWithBindings(Binding(R"("operation": "Add", "argument": [3])")),
       {"onClick", "argument"}},
      {"target is no reference",
       SceneWithBindings(
           R"({"target": "Menu", "component": "ButtonTestProbe", "operation": "Count"})"),
       {"onClick", "ref"}},
      {"reference leads nowhere",
       SceneWithBindings(
           R"({"target": {"ref": "Nowhere"}, "component": "ButtonTestProbe", "operation": "Count"})"),
       {"Nowhere"}},
      {"unknown text anchor",
       SceneWithBindings("", R"(, "alignment": "Centre")"),
       {"alignment", "Centre", "MiddleCenter"}},
  };
  for (const LoadErrorCase& test : cases) {
    // A fresh world for each case, so whatever a failed load leaves behind cannot affect the next
    // one.
    TestWorld world;
    std::string message;
    try {
      world.LoadSceneText("Broken", test.scene);
    } catch (const std::exception& error) {
      message = error.what();
    }
    // The message stays empty when nothing was thrown, so this tells a scene that loaded from one
    // rejected with the wrong words.
    ASSERT_FALSE(message.empty()) << test.name << ": the scene loaded";
    for (const std::string& word : test.mentions) {
      EXPECT_NE(message.find(word), std::string::npos)
          << test.name << ": \"" << word << "\" missing from: " << message;
    }
  }
}

TEST(WidgetFields, UnknownImageShapeIsRejected) {
  TestWorld world;
  std::string message;
  try {
    world.LoadSceneText("Broken", R"({"objects": [{"name": "Dot",
        "components": [{"type": "Image", "shape": "Square"}]}]})");
  } catch (const std::exception& error) {
    message = error.what();
  }
  EXPECT_NE(message.find("shape"), std::string::npos) << message;
  // The message has to offer the accepted names, quoted and in this order.
  EXPECT_NE(message.find("\"Rectangle\", \"Circle\""), std::string::npos) << message;
}

}  // namespace
}  // namespace testing
}  // namespace curbside
