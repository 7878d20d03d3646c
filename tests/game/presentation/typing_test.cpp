// The typewriter: its pace, an empty and an over-long message, a second
// message while the first is typed, the way back, and the clearing.
#include "game/presentation/typing.h"

#include <gtest/gtest.h>

#include "game/menus/layout_check.h"
#include "support/test_world.h"

namespace curbside::testing {
namespace {

class TypingTest : public ::testing::Test {
 protected:
  TypingTest() {
    world.LoadSceneText("Typing", R"({"objects": [{"name": "Canvas",
      "components": [{"type": "Canvas"}], "children": [{"name": "Box", "children": [
        {"name": "Objective", "rect": {"sizeDelta": [300, 400]},
         "components": [{"type": "Text", "text": "old", "fontSize": 24},
                        {"type": "Typing", "typingDelay": 0.01}]}]}]}]})");
    world.Step();
  }
  static Typing& typing() {
    return *GameObject::Find("Canvas/Box/Objective")->GetComponent<Typing>();
  }
  static const std::string& text() { return typing().textComp->text; }

  // The text after each of `frames` frames.
  std::vector<std::string> Frames(int frames) {
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
      world.Step();
      seen.push_back(text());
    }
    return seen;
  }

  TestWorld world;
};

TEST_F(TypingTest, WaitsTheStartDelayThenTypesOneCharacterAFrame) {
  typing().Typer("Taxi", 0.1f);
  EXPECT_EQ(text(), "old");
  const std::vector<std::string> seen = Frames(12);
  // 0.1 s is six frames of 1/60 s; the seventh writes the empty text.
  const std::vector<std::string> expected = {"old", "old", "old", "old",  "old",  "",
                                             "T",   "Ta",  "Tax", "Taxi", "Taxi", "Taxi"};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(typing().message, "Taxi");
  EXPECT_FLOAT_EQ(typing().startdelay, 0.1f);
}

TEST_F(TypingTest, AnEmptyMessageWritesTheEmptyTextOnceAndEnds) {
  typing().Typer("", 0.0f);
  world.Step(2);
  EXPECT_EQ(text(), "");
  typing().textComp->text = "set later";
  world.Step(5);
  EXPECT_EQ(text(), "set later");
}

TEST_F(TypingTest, AMessageWiderThanItsFieldIsTypedWholeAndWrapsInsideIt) {
  std::string message;
  for (int i = 0; i < 4; ++i) message += "Carry three passengers across the city. ";
  message.pop_back();
  typing().Typer(message, 0.0f);
  world.Step();
  int frames = 1;
  while (text() != message && frames < 1000) {
    const std::size_t before = Typing::Length(text());
    world.Step();
    ++frames;
    ASSERT_EQ(Typing::Length(text()), before + 1) << "one character a frame";
  }
  EXPECT_EQ(text(), message);
  EXPECT_EQ(frames, static_cast<int>(message.size()) + 1);
  world.Step();
  EXPECT_EQ(TextLayoutFaults(world.drawList()), std::vector<std::string>{});
}

TEST_F(TypingTest, ASecondMessageWhileTypingIsWrittenByBothRuns) {
  typing().Typer("First", 0.0f);
  world.Step(3);
  ASSERT_EQ(text(), "Fi");
  typing().Typer("Second", 0.1f);
  // The older run goes on with prefixes of the new message until it is past
  // its end; the new one starts after its delay.
  const std::vector<std::string> expected = {"Sec",   "Seco",   "Secon", "Second", "Second",
                                             "",      "S",      "Se",    "Sec",    "Seco",
                                             "Secon", "Second", "Second"};
  EXPECT_EQ(Frames(13), expected);
}

TEST_F(TypingTest, TypeOffTakesTheMessageAwayOneCharacterAFrame) {
  typing().message = "Cab";
  typing().TypeOff();
  EXPECT_EQ(text(), "Cab");
  EXPECT_EQ(Frames(4), (std::vector<std::string>{"Ca", "C", "", ""}));
}

TEST_F(TypingTest, ClearTextHidesTheParentAfterFourSecondsAndEmptiesTheText) {
  typing().clearText();
  world.StepSeconds(3.9f);
  EXPECT_TRUE(GameObject::Find("Canvas/Box")->activeSelf());
  world.StepSeconds(0.2f);
  EXPECT_FALSE(GameObject::Find("Canvas/Box")->activeSelf());
  EXPECT_TRUE(GameObject::Find("Canvas/Box/Objective")->activeSelf());
  EXPECT_EQ(text(), "");
}

TEST(TypingUnits, CharactersCountInSixteenBitUnitsAndAreNeverCut) {
  struct Case {
    std::string text;
    std::size_t units;
    std::size_t prefixUnits;
    std::string prefix;
  };
  const Case cases[] = {
      {"", 0, 3, ""},
      {"Taxi", 4, 2, "Ta"},
      {"Taxi", 4, 9, "Taxi"},
      {"caf\xC3\xA9!", 5, 4, "caf\xC3\xA9"},
      // A character outside the basic plane is two units and shows when both are typed.
      {"a\xF0\x9F\x9A\x95"
       "b",
       4, 2, "a"},
      {"a\xF0\x9F\x9A\x95"
       "b",
       4, 3, "a\xF0\x9F\x9A\x95"},
      // Malformed bytes count one each.
      {"\xFF\xC3", 2, 1, "\xFF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Typing::Length(c.text), c.units) << c.text;
    EXPECT_EQ(Typing::Prefix(c.text, c.prefixUnits), c.prefix) << c.text;
  }
}

}  // namespace
}  // namespace curbside::testing
