// The switches of the curbside executable: counts and durations that would
// wrap, overflow or vanish are refused with one line.
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace curbside::detail {
namespace {

TEST(CommandLine, FramesAndSecondsInRangeAreTaken) {
  EXPECT_EQ(ParseCommandLine({"--frames", "0"}).frames, 0);
  EXPECT_EQ(ParseCommandLine({"--frames", "007"}).frames, 7);
  EXPECT_EQ(ParseCommandLine({"--frames", "100000000"}).frames, kMaxFrames);
  EXPECT_EQ(ParseCommandLine({"--seconds", "2.5"}).seconds, 2.5);
  EXPECT_EQ(ParseCommandLine({"--seconds", "1e3"}).seconds, 1000.0);
  EXPECT_EQ(ParseCommandLine({"--seconds", "1000000"}).seconds, kMaxSeconds);
}

TEST(CommandLine, BadValuesAreOneLineUsageErrors) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const std::string frames = "--frames takes a whole number from 0 to 100000000, not ";
  const std::string seconds = "--seconds takes a number of seconds from 0 to 1000000, not ";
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
      {{"--platform", "palm\nos"}, "--platform is android or ios, not \"palm\\nos\""},
      {{"--bogus\n"}, "unknown switch \"--bogus\\n\" (see --help)"},
  };
  for (const Case& c : cases) {
    try {
      ParseCommandLine(c.arguments);
      ADD_FAILURE() << "accepted " << c.arguments.back();
    } catch (const UsageError& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace curbside::detail
