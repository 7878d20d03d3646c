// The scenario-script language against a small scene.
#include "engine/script/script_runner.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace curbside {

// A widget target for bindings and fields.
class ScriptProbe : public Component {
  CURBSIDE_COMPONENT(ScriptProbe)
  int presses = 0;
  float speed = 1.0f;
  std::string last;
  void Count() { ++presses; }
  void Remember(const std::string& text) { last = text; }
  void Add(int amount) { presses += amount; }
};

CURBSIDE_REGISTER_COMPONENT(ScriptProbe, Field("presses", &ScriptProbe::presses),
                            Field("speed", &ScriptProbe::speed), Field("last", &ScriptProbe::last),
                            Operation("Count", &ScriptProbe::Count),
                            Operation("Remember", &ScriptProbe::Remember),
                            Operation("Add", &ScriptProbe::Add))

namespace {

using detail::ScriptError;
using testing::TestWorld;

const char* kScene = R"({"objects": [
  {"name": "Probe", "components": [{"type": "ScriptProbe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Go", "rect": {"sizeDelta": [200, 80]}, "components": [
      {"type": "Image"},
      {"type": "Button", "onClick": [{"target": {"ref": "Probe"}, "component": "ScriptProbe",
                                       "operation": "Count"}]}],
     "children": [{"name": "Label", "rect": {"sizeDelta": [200, 80]},
                   "components": [{"type": "Text", "text": "Go"}]}]},
    {"name": "Cover", "active": false, "rect": {"sizeDelta": [400, 400]},
     "components": [{"type": "Image"}]}]}]})";

class ScriptRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override { world_.LoadSceneText("Script", kScene); }
  void Run(const std::string& line) { runner_.RunLine(line); }
  ScriptProbe* probe() { return GameObject::Find("Probe")->GetComponent<ScriptProbe>(); }

  TestWorld world_;
  detail::ScriptRunner runner_{world_.runtime(), [](const std::string&) {}};
};

TEST(ScriptWords, QuotedStringsAreOneWordAndCommentsEndTheLine) {
  const auto words = detail::SplitScriptLine(R"(expect text /A "50 %" # trailing "note")");
  ASSERT_EQ(words.size(), 4u);
  EXPECT_EQ(words[3].text, "50 %");
  EXPECT_TRUE(words[3].quoted);
  EXPECT_EQ(detail::SplitScriptLine(R"(log "say \"hi\"")")[1].text, "say \"hi\"");
  EXPECT_THROW(detail::SplitScriptLine(R"(load "Main Menu)"), ScriptError);
}

TEST_F(ScriptRunnerTest, PressClicksTheButtonUnlessSomethingCoversIt) {
  Run("press /Canvas/Go");
  EXPECT_EQ(probe()->presses, 1);
  GameObject::Find("Canvas/Cover")->SetActive(true);
  try {
    Run("press /Canvas/Go");
    FAIL() << "a covered button was pressed";
  } catch (const ScriptError& error) {
    EXPECT_NE(std::string(error.what()).find("covered by Canvas/Cover"), std::string::npos)
        << error.what();
  }
  EXPECT_EQ(probe()->presses, 1);
}

TEST_F(ScriptRunnerTest, CallSetAndExpectThroughTheReflectionTable) {
  Run("call /Probe:ScriptProbe.Add 4");
  Run(R"(call /Probe:ScriptProbe.Remember "hello there")");
  Run("set field /Probe:ScriptProbe.speed 2.5");
  Run("expect field /Probe:ScriptProbe.presses == 4");
  Run("expect field /Probe:ScriptProbe.speed > 2");
  Run(R"(expect field /Probe:ScriptProbe.last == "hello there")");
  EXPECT_THROW(Run("expect field /Probe:ScriptProbe.presses < 4"), ScriptError);
  EXPECT_THROW(Run("call /Probe:ScriptProbe.Add \"many\""), ScriptError);
  EXPECT_THROW(Run("call /Probe:ScriptProbe.Explode"), ScriptError);
  EXPECT_THROW(Run("call /Nobody:ScriptProbe.Count"), ScriptError);
}

TEST_F(ScriptRunnerTest, PreferencesAndActivity) {
  Run("set pref TotalEarning 250");
  Run(R"(set pref GameOver "TimeUp")");
  Run("expect pref TotalEarning == 250");
  Run("expect pref TotalEarning >= 100");
  Run(R"(expect pref GameOver == "TimeUp")");
  EXPECT_THROW(Run("expect pref TotalEarning == 251"), ScriptError);
  EXPECT_THROW(Run("set pref TotalEarning 99999999999"), ScriptError);
  Run("expect active /Canvas/Go");
  Run("expect inactive /Canvas/Cover");
  EXPECT_THROW(Run("expect active /Canvas/Cover"), ScriptError);
  Run(R"(expect text /Canvas/Go/Label "Go")");
  Run(R"(expect scene "Script")");
}

TEST_F(ScriptRunnerTest, ExpectLogSeesOnlyLinesSinceThePreviousExpectLog) {
  // The log outlives a test; a fresh tag keeps repeated runs apart.
  static int run = 0;
  const std::string tag = "run" + std::to_string(++run);
  Debug::Log("first marker " + tag);
  Debug::Log("second marker " + tag);
  Run("expect log \"second marker " + tag + "\"");
  EXPECT_THROW(Run("expect log \"first marker " + tag + "\""), ScriptError);
  Debug::Log("third marker " + tag);
  Run("expect log \"third marker " + tag + "\"");
}

TEST_F(ScriptRunnerTest, WholeNumbersCompareExactly) {
  Run("set pref TotalEarning 100001");
  EXPECT_THROW(Run("expect pref TotalEarning == 100000"), ScriptError);
  Run("expect pref TotalEarning > 100000");
  Run("call /Probe:ScriptProbe.Add 100001");
  EXPECT_THROW(Run("expect field /Probe:ScriptProbe.presses == 100000"), ScriptError);
}

TEST_F(ScriptRunnerTest, UnknownCommandsAreErrors) {
  EXPECT_THROW(Run("jump /Probe"), ScriptError);
  EXPECT_THROW(Run("frames lots"), ScriptError);
}

}  // namespace
}  // namespace curbside
