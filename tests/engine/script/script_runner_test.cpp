// The scenario-script language against a small scene.
#include "engine/script/script_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "engine/core/log.h"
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
  // Adds to the same counter as Count, so a test can tell from one field how often and with what
  // amount scripts reached the probe.
  void Add(int amount) { presses += amount; }
};

// The strings are the names scripts use after the dot, as in /Probe:ScriptProbe.Add, so renaming
// one here breaks the lines below.
CURBSIDE_REGISTER_COMPONENT(ScriptProbe, Field("presses", &ScriptProbe::presses),
                            Field("speed", &ScriptProbe::speed), Field("last", &ScriptProbe::last),
                            Operation("Count", &ScriptProbe::Count),
                            Operation("Remember", &ScriptProbe::Remember),
                            Operation("Add", &ScriptProbe::Add))

namespace {

using detail::ScriptError;
using testing::TestWorld;

// Cover is larger than Go, comes after it among the children and starts inactive, so a test can
// block the button just by activating it. Label fills the whole button but is its child, and must
// not count as covering it.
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
  // Looks the probe up at each call instead of keeping a pointer, which would dangle once another
  // scene replaces this one. The active scene must contain Probe.
  ScriptProbe* probe() { return GameObject::Find("Probe")->GetComponent<ScriptProbe>(); }

  TestWorld world_;
  // Must stay below world_, whose runtime it is built with.
  detail::ScriptRunner runner_{world_.runtime(), [](const std::string&) {}};
};

TEST(ScriptWords, QuotedStringsAreOneWordAndCommentsEndTheLine) {
  const auto words = detail::SplitScriptLine(R"(expect text /A "50 %" # trailing "note")");
  // The words are expect, text, /A and the quoted text. The space inside the quotes does not split
  // it, and everything from the # on is dropped, quotes included.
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
  // Caught by hand because the message matters as well: it has to name the object in the way.
  try {
    Run("press /Canvas/Go");
    FAIL() << "a covered button was pressed";
  } catch (const ScriptError& error) {
    EXPECT_NE(std::string(error.what()).find("covered by Canvas/Cover"), std::string::npos)
        << error.what();
  }
  // Still 1 from the first press, so the refused press did not reach the button's onClick.
  EXPECT_EQ(probe()->presses, 1);
}

TEST_F(ScriptRunnerTest, CallSetAndExpectThroughTheReflectionTable) {
  Run("call /Probe:ScriptProbe.Add 4");
  Run(R"(call /Probe:ScriptProbe.Remember "hello there")");
  Run("set field /Probe:ScriptProbe.speed 2.5");
  Run("expect field /Probe:ScriptProbe.presses == 4");
  Run("expect field /Probe:ScriptProbe.speed > 2");
  Run(R"(expect field /Probe:ScriptProbe.last == "hello there")");
  // The field holds exactly 4, so this fails only if the comparison is strict.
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
  // Larger than 2147483647, the most a 32-bit integer holds, so it has to be refused instead of
  // stored as a wrapped value.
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
  // The first marker was logged, but the expectation above ended the lines before it, including
  // the ones it did not ask for.
  EXPECT_THROW(Run("expect log \"first marker " + tag + "\""), ScriptError);
  Debug::Log("third marker " + tag);
  Run("expect log \"third marker " + tag + "\"");
}

// Each log expectation looks at the lines since the previous one and ends
// them, whether it holds or not.
TEST_F(ScriptRunnerTest, LogExpectationsFindCountOrRuleOutLinesSinceThePreviousOne) {
  static int run = 0;
  const std::string tag = "tag" + std::to_string(++run);
  Debug::Log("start " + tag);
  // Ends the lines logged so far, so the first case sees only its own.
  Run("expect log \"start " + tag + "\"");
  struct Case {
    std::vector<std::string> logged;
    std::string expectation;  // TEXT stands for the tagged text
    bool holds;
  };
  const Case cases[] = {
      {{"horn"}, "expect log TEXT", true},
      {{}, "expect log TEXT", false},
      {{"horn", "horn"}, "expect log TEXT count 2", true},
      {{"horn", "horn"}, "expect log TEXT count 1", false},
      {{"other"}, "expect log TEXT count 0", true},
      {{}, "expect no log TEXT", true},
      {{"other", "horn"}, "expect no log TEXT", false},
  };
  for (const Case& c : cases) {
    const std::string text = "\"horn " + tag + "\"";
    std::string line = c.expectation;
    // Each expectation contains TEXT exactly once, and 4 is its length. With the tag tag1, "expect
    // log TEXT count 2" becomes expect log "horn tag1" count 2.
    line.replace(line.find("TEXT"), 4, text);
    SCOPED_TRACE(line);
    for (const std::string& logged : c.logged) Debug::Log(logged + " " + tag);
    if (c.holds) {
      EXPECT_NO_THROW(Run(line));
    } else {
      EXPECT_THROW(Run(line), ScriptError);
    }
    // Passes only if the line before ended its stretch of the log. After two horns and a failed
    // "count 1", for example, neither horn may be seen again.
    EXPECT_NO_THROW(Run("expect no log " + text)) << "the expectation ended the lines before it";
  }
  for (const char* broken : {"expect log", "expect log \"x\" count", "expect log \"x\" count -1",
                             "expect log \"x\" count many", "expect no log", "expect no \"x\""}) {
    EXPECT_THROW(Run(broken), ScriptError) << broken;
  }
}

// More lines than the log keeps since the previous expectation: finding a
// line still works, counting or ruling one out cannot and says so.
TEST_F(ScriptRunnerTest, LogExpectationsSayWhenLinesWereNoLongerKept) {
  Run("expect log \"\"");
  Debug::Log("early kept line");
  // The <= writes one line more than the log keeps, 10001 for a limit of 10000, so the early line
  // is pushed out for certain.
  for (std::size_t i = 0; i <= detail::kKeptLogLines; ++i) Debug::Log("filler");
  Debug::Log("late kept line");
  // The line is among those still kept, so finding it proves the expectation even though older
  // lines are gone.
  Run("expect log \"late kept line\"");
  // The expectation above started a new stretch, so it has to overflow again before the next one
  // can run into dropped lines.
  for (std::size_t i = 0; i <= detail::kKeptLogLines; ++i) Debug::Log("filler");
  try {
    Run("expect no log \"early kept line\"");
    FAIL() << "ruled a line out of lines no longer kept";
  } catch (const ScriptError& error) {
    EXPECT_NE(std::string(error.what()).find("more than the 10000 kept"), std::string::npos)
        << error.what();
  }
}

// The values QA reads that no component table lists: a transform's place,
// an enabled flag and a renderer's alpha.
TEST_F(ScriptRunnerTest, ExpectFieldReadsPlacementEnabledAndAlpha) {
  world_.LoadSceneText("Readings", R"({"objects": [
    {"name": "Cam", "position": [1, 2, -5], "rotation": [30, 90, 0], "components": [
      {"type": "MeshRenderer", "color": [1, 1, 1, 0.25]},
      {"type": "ScriptProbe", "enabled": false}],
     "children": [{"name": "Lens", "position": [0, 0, -1]}]}]})");
  struct Case {
    const char* line;
    bool holds;
  };
  // A tolerance applies to each comparison only when "within" is given: -5 against -5.1 fails
  // alone but holds within 0.2. Rotations compare as orientations, so a yaw of -270 equals one of
  // 90.
  const Case cases[] = {
      {"expect field /Cam:Transform.position == [1,2,-5]", true},
      {"expect field /Cam:Transform.position == [1,2,-5.1]", false},
      {"expect field /Cam:Transform.position == [1,2,-5.1] within 0.2", true},
      {"expect field /Cam:Transform.position != [1,2,-5]", false},
      {"expect field /Cam:Transform.rotation == [30,90,0]", true},
      {"expect field /Cam:Transform.rotation == [30,90,0.5]", false},
      {"expect field /Cam:Transform.rotation == [30,90,0.5] within 1", true},
      {"expect field /Cam:Transform.rotation == [30,-270,0]", true},  // the same rotation
      {"expect field /Cam/Lens:Transform.localPosition == [0,0,-1]", true},
      {"expect field /Cam/Lens:Transform.localRotation == [0,0,0]", true},
      {"expect field /Cam:ScriptProbe.enabled == false", true},
      {"expect field /Cam:MeshRenderer.enabled == true", true},
      {"expect field /Cam:MeshRenderer.alpha == 0.25", true},
      {"expect field /Cam:MeshRenderer.alpha < 0.2", false},
      {"expect field /Cam:MeshRenderer.alpha > 0.2", true},
  };
  for (const Case& c : cases) {
    if (c.holds) {
      EXPECT_NO_THROW(Run(c.line)) << c.line;
    } else {
      EXPECT_THROW(Run(c.line), ScriptError) << c.line;
    }
  }
  // The lens sits a metre behind the camera: pitched 30 degrees down, that
  // is half a metre up and cos 30 back, and turned 90 degrees right, back
  // is -x. A world position that ignored the parent's rotation reads -6 in z.
  EXPECT_NO_THROW(Run("expect field /Cam/Lens:Transform.position == [0.134,2.5,-5] within 0.001"));
  // Vectors have no order to compare by, scale is not among the readable values, a component
  // without alpha has none to read, and a tolerance must be present and not negative.
  for (const char* broken :
       {"expect field /Cam:Transform.position < [1,2,-5]",
        "expect field /Cam:Transform.scale == [1,1,1]", "expect field /Cam:ScriptProbe.alpha == 1",
        "expect field /Cam:MeshRenderer.alpha == 1 within -1",
        "expect field /Cam:MeshRenderer.alpha == 1 within"}) {
    EXPECT_THROW(Run(broken), ScriptError) << broken;
  }
}

TEST_F(ScriptRunnerTest, WholeNumbersCompareExactly) {
  Run("set pref TotalEarning 100001");
  // The two numbers differ by one part in 100000, which a comparison with a tolerance of that size
  // would let pass as equal.
  EXPECT_THROW(Run("expect pref TotalEarning == 100000"), ScriptError);
  Run("expect pref TotalEarning > 100000");
  Run("call /Probe:ScriptProbe.Add 100001");
  EXPECT_THROW(Run("expect field /Probe:ScriptProbe.presses == 100000"), ScriptError);
}

TEST_F(ScriptRunnerTest, UnknownCommandsAreErrors) {
  EXPECT_THROW(Run("jump /Probe"), ScriptError);
  EXPECT_THROW(Run("frames lots"), ScriptError);
}

TEST_F(ScriptRunnerTest, CountsAndDurationsRunWholeFrames) {
  struct Case {
    const char* line;
    int frames;
  };
  // Half a second is 30 frames, so the test world runs 60 frames a second. Seconds accept an
  // exponent, as in 5e-1, while a frame count may only be written in digits.
  for (const Case& c : {Case{"frames 0", 0}, Case{"frames 3", 3}, Case{"frames 007", 7},
                        Case{"seconds 0.5", 30}, Case{"seconds 0", 0}, Case{"seconds 5e-1", 30}}) {
    const int before = Time::frameCount();
    Run(c.line);
    EXPECT_EQ(Time::frameCount() - before, c.frames) << c.line;
  }
}

TEST_F(ScriptRunnerTest, WaitForSceneStopsAtTheSceneOrFailsAfterTheLimit) {
  const int before = Time::frameCount();
  Run(R"(wait scene "Script" 10)");
  // The scene is already active, so the wait returns before running a single frame.
  EXPECT_EQ(Time::frameCount(), before);
  try {
    Run(R"(wait scene "Game Over" 0.5)");
    FAIL() << "waiting for a scene that never loads succeeded";
  } catch (const ScriptError& error) {
    EXPECT_EQ(std::string(error.what()),
              R"(expected scene "Game Over" within 0.5 s, found "Script")");
  }
  // The first wait used no frames, so all 30 belong to the failed one: 0.5 s at 60 frames a
  // second, and none beyond the limit.
  EXPECT_EQ(Time::frameCount() - before, 30);
  EXPECT_THROW(Run(R"(wait scene "Script" -1)"), ScriptError);
  EXPECT_THROW(Run(R"(wait "Script" 1)"), ScriptError);
}

TEST_F(ScriptRunnerTest, BareWordsAreNumbersOrStrings) {
  Run("set field /Probe:ScriptProbe.last hello");
  Run(R"(expect field /Probe:ScriptProbe.last == "hello")");
  // The minus sign belongs to the number. The probe is new for this test and starts at 0, so the
  // sum is -2.
  Run("call /Probe:ScriptProbe.Add -2");
  Run("expect field /Probe:ScriptProbe.presses == -2");
}

// Whatever goes wrong on a line, the run stops with one line naming the file
// and line: no crash, no exception that escapes, no value that wraps.
TEST_F(ScriptRunnerTest, BrokenLinesFailWithOneLineNamingFileAndLine) {
  // Throws something other than a ScriptError, with a newline in its text. The runner has to turn
  // it into its own error and escape the newline.
  detail::RegisterScriptCommand("explode", [](const std::vector<std::string>&) {
    throw std::out_of_range("first line\nsecond line");
  });
  struct Case {
    std::string line;
    std::string fragment;
  };
  // The brackets are balanced, so the text is well formed and its depth is the only reason to
  // refuse it.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // 4294967436 is 2 to the 32nd plus 140 and would run 140 frames if it were cut to 32 bits.
  // 2147483648 is one past the largest signed value, and 100000001 is one past the command's own
  // limit.
  const Case cases[] = {
      {"set field /Probe:ScriptProbe.presses " + deep, "nested deeper than 128 levels"},
      {"set field /Probe:ScriptProbe.speed 1e400", "number overflow"},
      {"expect field /Probe:ScriptProbe.speed == 1e400", "number overflow"},
      {"set field /Probe:ScriptProbe.speed 2abc", "bad JSON value \"2abc\""},
      {"expect pref k == \"\xff\"", "expected pref \"k\" == \""},
      {"expect scene \"Splash", "unterminated string"},
      {"expect scene \"a\x01\"", "expected scene \"a\\x01\""},
      {"load \"" + std::string(300, 'a') + "\"", "aaaaaaaa"},
      {"explode", "first line\\nsecond line"},
      {"frames 4294967436", "frames takes a whole number from 0 to 100000000"},
      {"frames 2147483648", "frames takes a whole number"},
      {"frames 100000001", "frames takes a whole number"},
      {"frames -1", "frames takes a whole number"},
      {"frames 1.5", "frames takes a whole number"},
      {"frames 0x10", "frames takes a whole number"},
      {"frames 1e3", "frames takes a whole number"},
      {"seconds nan", "seconds takes a number of seconds from 0 to 1000000"},
      {"seconds inf", "seconds takes a number of seconds"},
      {"seconds 1e300", "seconds takes a number of seconds"},
      {"seconds 1000001", "seconds takes a number of seconds"},
      {"seconds -1", "seconds takes a number of seconds"},
      {"seconds 0x10", "seconds takes a number of seconds"},
      {"call /Probe:ScriptProbe.Add 99999999999", "a 32-bit integer, a float or a string"},
      {"call /Probe:ScriptProbe.Add 1e400", "a 32-bit integer, a float or a string"},
      {"call /Probe:ScriptProbe.Add -inf", "a 32-bit integer, a float or a string"},
  };
  for (const Case& c : cases) {
    const detail::ScriptFile script{"broken.script", {"# the broken line is the second", c.line}};
    const int before = Time::frameCount();
    try {
      runner_.Run(script);
      ADD_FAILURE() << "ran: " << c.line.substr(0, 80);
    } catch (const ScriptError& error) {
      const std::string message = error.what();
      // Searching backwards from position 0 can only match at the very start, so this checks that
      // the message begins with the file and line.
      EXPECT_EQ(message.rfind("broken.script:2: ", 0), 0u) << message;
      EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
      // Taken as unsigned so that bytes above 0x7f, such as the \xff of one case, do not turn
      // negative and pass for control characters.
      EXPECT_TRUE(std::none_of(message.begin(), message.end(), [](unsigned char ch) {
        return ch < 0x20;
      })) << message;
      EXPECT_LT(message.size(), 400u) << message;
    }
    // A refused count or duration must not have run part of its frames before failing.
    EXPECT_EQ(Time::frameCount(), before) << c.line.substr(0, 80);
  }
}

TEST(ScriptFiles, OnlyAReadableFileIsAScript) {
  const auto dir = std::filesystem::temp_directory_path() / "curbside-script-files-test";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "two.script") << "frames 1\n\nexpect scene \"Splash\"";
  const detail::ScriptFile script = detail::ReadScriptFile(dir / "two.script");
  // The empty line is kept, so that the line numbers in error messages match the file, and the
  // last line counts even without a newline at its end.
  EXPECT_EQ(script.lines, (std::vector<std::string>{"frames 1", "", "expect scene \"Splash\""}));
  // On Linux a directory can be opened like a file and fails only when read, so a successful open
  // is not enough to accept it.
  EXPECT_THROW(detail::ReadScriptFile(dir), detail::ScriptFileError);
  EXPECT_THROW(detail::ReadScriptFile(dir / "missing.script"), detail::ScriptFileError);
  // Longer than the 255 bytes common file systems allow in a name, so the system reports an error
  // other than a missing file, which must still arrive as a ScriptFileError.
  EXPECT_THROW(detail::ReadScriptFile(dir / std::string(300, 'a')), detail::ScriptFileError);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace curbside
