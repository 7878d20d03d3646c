// The switches of the curbside executable: counts and durations that would
// wrap, overflow or vanish are refused with one line, in either spelling
// (--switch value and --switch=value), and --help lists the table read.
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace curbside::detail {
namespace {

// Both ends of each range are inclusive: 100000000 frames is taken here and 100000001 is refused
// further down.
TEST(CommandLine, FramesAndSecondsInRangeAreTaken) {
  EXPECT_EQ(ParseCommandLine({"--frames", "0"}).frames, 0);
  // Leading zeros are allowed. 007 is 7 in octal as well as in decimal, so this case alone does
  // not settle the base.
  EXPECT_EQ(ParseCommandLine({"--frames", "007"}).frames, 7);
  EXPECT_EQ(ParseCommandLine({"--frames", "100000000"}).frames, kMaxFrames);
  // 2.5 has an exact binary form, so plain equality is enough.
  EXPECT_EQ(ParseCommandLine({"--seconds", "2.5"}).seconds, 2.5);
  EXPECT_EQ(ParseCommandLine({"--seconds", "1e3"}).seconds, 1000.0);
  EXPECT_EQ(ParseCommandLine({"--seconds", "1000000"}).seconds, kMaxSeconds);
}

TEST(CommandLine, ASwitchTakesItsValueAfterAnEqualsSignAndTheLastUseWins) {
  // Only the first equals sign ends the switch name. --remote=AdsStatus=false has the value
  // AdsStatus=false, which is then split into a key and false, and --data-dir=/tmp/a=b keeps its
  // second equals sign.
  const CommandLine line =
      ParseCommandLine({"--frames=10", "--seconds=2.5", "--remote=AdsStatus=false", "--remote",
                        "Other=true", "--data-dir=/tmp/a=b", "--level", "3", "--level=4",
                        "--online", "--offline", "--scenes=one", "--scenes", "two"});
  EXPECT_EQ(line.frames, 10);
  EXPECT_EQ(line.seconds, 2.5);
  // Repeated --remote and --scenes add up in the order given, whichever spelling is used, while a
  // repeated --level is replaced: 3, then 4, leaves 4.
  const std::vector<std::pair<std::string, bool>> remote = {{"AdsStatus", false}, {"Other", true}};
  EXPECT_EQ(line.remote, remote);
  EXPECT_EQ(line.dataDir, std::filesystem::path("/tmp/a=b"));
  EXPECT_EQ(line.level, 4);
  // --online and --offline write the same field, so the later one decides.
  EXPECT_EQ(line.online, false);
  EXPECT_EQ(line.sceneSets, (std::vector<std::string>{"one", "two"}));
  // A value that looks like a switch is still the value the switch needs.
  EXPECT_EQ(ParseCommandLine({"--data-dir", "--headless"}).dataDir,
            std::filesystem::path("--headless"));
  // The word was used up as the directory, so it must not be read a second time as a switch.
  EXPECT_FALSE(ParseCommandLine({"--data-dir", "--headless"}).headless);
}

TEST(CommandLine, HelpAndVersionAreAskedForAndHelpListsEverySwitch) {
  EXPECT_TRUE(ParseCommandLine({"--help"}).help);
  EXPECT_TRUE(ParseCommandLine({"-h"}).help);
  EXPECT_TRUE(ParseCommandLine({"--version"}).version);
  EXPECT_FALSE(ParseCommandLine({"--headless"}).version);
  EXPECT_EQ(VersionText(), std::string("curbside ") + CURBSIDE_VERSION + "\n");
  const std::string usage = UsageText();
  // This list is kept by hand, so a new switch needs a row here. The space closing each row stops
  // a name from matching a longer one that begins the same way.
  for (const char* shown : {
           "--headless ",
           "--data-dir DIR ",
           "--platform android|ios ",
           "--remote KEY=true|false ",
           "--online ",
           "--offline ",
           "--seconds N ",
           "--frames N ",
           "--screenshot FILE ",
           "--script FILE ",
           "--scenes SET ",
           "--seed N ",
           "--assets DIR ",
           "--level N ",
           "--autopilot ",
           "--show-fps ",
           "--version ",
           "-h,--help ",
       }) {
    // The newline and two spaces tie the match to the start of a table row, so a switch merely
    // mentioned in another row's description does not count.
    EXPECT_NE(usage.find(std::string("\n  ") + shown), std::string::npos) << shown;
  }
}

TEST(CommandLine, BadValuesAreOneLineUsageErrors) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const std::string frames = "--frames takes a whole number from 0 to 100000000, not ";
  const std::string seconds = "--seconds takes a number of seconds from 0 to 1000000, not ";
  // Each row breaks one rule. 9223372036854775808 is 2^63, one more than a signed 64-bit integer
  // holds; 1e300 fits a double but not the range, while 1e400 overflows the double itself. -0
  // equals 0 yet is refused for its sign. An earlier good --frames does not excuse a later bad
  // one, and a newline in the input is shown as \n so that the message stays one line.
  const Case cases[] = {
      {{"--frames", "1e300"}, frames + "\"1e300\""},
      {{"--frames", "9223372036854775808"}, frames + "\"9223372036854775808\""},
      {{"--frames", "100000001"}, frames + "\"100000001\""},
      {{"--frames", "1.5"}, frames + "\"1.5\""},
      {{"--frames", "0x10"}, frames + "\"0x10\""},
      {{"--frames", " 5"}, frames + "\" 5\""},
      {{"--frames", "-1"}, frames + "\"-1\""},
      {{"--frames", ""}, frames + "\"\""},
      {{"--seconds", "nan"}, seconds + "\"nan\""},
      {{"--seconds", "inf"}, seconds + "\"inf\""},
      {{"--seconds", "1e300"}, seconds + "\"1e300\""},
      {{"--seconds", "1e400"}, seconds + "\"1e400\""},
      {{"--seconds", "-0"}, seconds + "\"-0\""},
      {{"--seconds", " 5"}, seconds + "\" 5\""},
      {{"--seconds", "0x10"}, seconds + "\"0x10\""},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames=1.5"}, frames + "\"1.5\""},
      {{"--frames=-1"}, frames + "\"-1\""},
      {{"--frames=5", "--frames", "x"}, frames + "\"x\""},
      {{"--headless=no"}, "--headless takes no value"},
      {{"--show-fps=1"}, "--show-fps takes no value"},
      {{"--bogus=1"}, "unknown switch \"--bogus=1\" (see --help)"},
      {{"--headless", "stray"}, "unknown switch \"stray\" (see --help)"},
      {{"--platform", "palm\nos"}, "--platform is android or ios, not \"palm\\nos\""},
      {{"--bogus\n"}, "unknown switch \"--bogus\\n\" (see --help)"},
  };
  for (const Case& c : cases) {
    try {
      ParseCommandLine(c.arguments);
      // Reached only when nothing was thrown. It records the failure and lets the remaining rows
      // run; back() needs at least one argument in every row.
      ADD_FAILURE() << "accepted " << c.arguments.back();
    } catch (const UsageError& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace curbside::detail
