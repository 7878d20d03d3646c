// The switches that start a level straight away and let the autopilot
// drive it: levels outside the level list are refused with one line.
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace curbside::detail {
namespace {

TEST(AutopilotSwitches, LevelAndAutopilotAreTaken) {
  const CommandLine line = ParseCommandLine({"--autopilot", "--level", "15", "--seed", "3"});
  EXPECT_TRUE(line.autopilot);
  EXPECT_EQ(line.level, 15);
  EXPECT_EQ(ParseCommandLine({"--level", "01"}).level, 1);
  const CommandLine plain = ParseCommandLine({});
  EXPECT_FALSE(plain.autopilot);
  EXPECT_FALSE(plain.level.has_value());
}

TEST(AutopilotSwitches, LevelsOutsideTheListAreRefused) {
  const std::string rule = "--level takes a level from 1 to 15, not ";
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--level", "0"}, rule + "\"0\""},     {{"--level", "16"}, rule + "\"16\""},
      {{"--level", "-1"}, rule + "\"-1\""},   {{"--level", "1.5"}, rule + "\"1.5\""},
      {{"--level", "two"}, rule + "\"two\""}, {{"--level"}, "--level needs a value"},
  };
  for (const auto& [arguments, message] : cases) {
    try {
      ParseCommandLine(arguments);
      ADD_FAILURE() << "accepted " << arguments.back();
    } catch (const UsageError& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
}

}  // namespace
}  // namespace curbside::detail
