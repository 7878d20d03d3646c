/*
 * Calls the run's rule functions with plain numbers and flags, with no scene, clock or stored
 * preference behind them. Each test walks a table of inputs and expected results, and the rows sit
 * on both sides of the limits where a rule changes. The cases don't depend on each other, so a row
 * can be added anywhere in its table.
 */
#include "game/level/run_rules.h"

#include <gtest/gtest.h>

namespace curbside {
namespace {

TEST(RunRules, ClockTexts) {
  struct Case {
    float seconds;
    const char* run;
    const char* passenger;
  };
  // The two clocks round differently: 59.9996 already reads 60 on the run clock but still 59 on
  // the passenger clock. The minute form starts above 60, so 60.4 gives 1:00 while 60.0 stays in
  // seconds.
  const Case cases[] = {
      {125.3f, " 2:05", "125 sec to Drop"},    {725.0f, " 12:05", "725 sec to Drop"},
      {1520.0f, " 25:20", "1520 sec to Drop"}, {119.98f, " 1:59", "119 sec to Drop"},
      {60.4f, " 1:00", "60 sec to Drop"},      {60.0f, " 60 Sec", "60 sec to Drop"},
      {59.9996f, " 60 Sec", "59 sec to Drop"},  // rounds to the full minute
      {45.7f, " 45 Sec", "45 sec to Drop"},    {9.2f, " 09 Sec", "9 sec to Drop"},
      {0.4f, " 00 Sec", "0 sec to Drop"},      {-0.016f, " 00 Sec", "0 sec to Drop"},
      {187.6f, " 3:07", "187 sec to Drop"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunClockText(c.seconds), c.run) << c.seconds;
    EXPECT_EQ(PassengerClockText(c.seconds), c.passenger) << c.seconds;
  }
}

TEST(RunRules, FaresFollowThePassengerClockAtTheDropOff) {
  // The lower end of each band belongs to it and 100 lies outside the top one: 90.0 still pays
  // 250, 89.9 pays 200, and 100.0 pays the base fare of 100.
  const std::pair<float, int> cases[] = {
      {100.0f, 100}, {99.99f, 250}, {95.0f, 250}, {90.0f, 250}, {89.9f, 200},  {80.0f, 200},
      {79.9f, 150},  {70.0f, 150},  {69.9f, 100}, {0.0f, 100},  {180.0f, 100}, {-3.0f, 100},
  };
  for (const auto& [time, fare] : cases) EXPECT_EQ(FareFor(time), fare) << time;
}

TEST(RunRules, AlignmentStopsShortOfFiveDegrees) {
  EXPECT_TRUE(IsAligned(0.0f));
  EXPECT_TRUE(IsAligned(4.9f));
  EXPECT_FALSE(IsAligned(5.0f));
  EXPECT_FALSE(IsAligned(180.0f));
  // The gauge reaches exactly 1 (the image clamps) on the 34th aligned frame.
  float fill = 0.0f;
  int frames = 0;
  while (fill < 1.0f) {
    fill = std::min(1.0f, fill + kGaugeStep);
    ++frames;
  }
  EXPECT_EQ(frames, 34);
}

TEST(RunRules, OutcomeTableWithBothFlags) {
  struct Case {
    bool endPosition;
    bool gameOver;
    float seconds;
    bool won;
    std::optional<std::string> outcome;
  };
  const Case cases[] = {
      {true, false, 37.8f, false, "LevelComplete"},
      {true, false, -1.0f, false, "LevelComplete"},
      {false, true, 50.0f, false, "Crash"},
      {false, true, 0.0f, false, "Crash"},
      {false, false, 0.0f, false, "TimeUp"},
      {false, false, -0.01f, false, "TimeUp"},
      {false, false, 0.01f, false, std::nullopt},
      {true, true, 0.0f, false, std::nullopt},
      // A won run waits for its end position, then nothing but completion.
      {false, false, -1.0f, true, std::nullopt},
      {false, true, 5.0f, true, std::nullopt},
      {true, false, -1.0f, true, "LevelComplete"},
      {true, true, 5.0f, true, "LevelComplete"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecideOutcome(c.endPosition, c.gameOver, c.seconds, c.won), c.outcome)
        << c.endPosition << c.gameOver << " " << c.seconds << (c.won ? " won" : "");
  }
  // Fractions are dropped, not rounded: 37.8 gives 37.
  EXPECT_EQ(WholeSeconds(37.8f), 37);
  EXPECT_EQ(WholeSeconds(-0.5f), 0);
}

}  // namespace
}  // namespace curbside
