// The random source: a seed repeats its sequence, and the ranges keep the
// engine's bounds (integer maximum excluded, float bounds included).
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

#include "platform/engine/random.h"

namespace curbside {
namespace {

// Reseeds the shared generator, then mixes integer, float and unit draws, 150 in all, so a change
// in how much any kind consumes shifts the ones after it. Integers below 1000 fit a float exactly.
std::vector<float> Draws(std::uint32_t seed) {
  Random::InitState(seed);
  std::vector<float> draws;
  for (int i = 0; i < 50; ++i) {
    draws.push_back(static_cast<float>(Random::Range(0, 1000)));
    draws.push_back(Random::Range(-5.0f, 5.0f));
    draws.push_back(Random::value());
  }
  return draws;
}

TEST(Random, ASeedRepeatsItsSequenceAndAnotherSeedDoesNot) {
  const std::vector<float> first = Draws(42);
  // The seed must still read 42 after 150 draws: it is the starting value, not the running state.
  EXPECT_EQ(Random::seed(), 42u);
  EXPECT_EQ(Draws(42), first);
  EXPECT_NE(Draws(43), first);
}

TEST(Random, IntegerRangesNeverReachTheirExclusiveEnd) {
  Random::InitState(7);
  std::set<int> seen;
  std::set<int> mirrored;
  // With 2000 draws over ten values, missing one is practically impossible, and the fixed seed
  // makes the outcome repeatable.
  for (int i = 0; i < 2000; ++i) {
    seen.insert(Random::Range(6, 16));
    // With the bounds reversed, the first is still included and the second excluded: 3 can appear
    // and -2 can't.
    mirrored.insert(Random::Range(3, -2));
  }
  EXPECT_EQ(seen, (std::set<int>{6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(mirrored, (std::set<int>{-1, 0, 1, 2, 3}));
  EXPECT_EQ(Random::Range(5, 5), 5);
  // The span here is 4294967295, too large for an int, so computing it in int arithmetic would
  // overflow.
  const int wide = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(Random, FloatRangesStayWithinTheirBounds) {
  Random::InitState(9);
  for (int i = 0; i < 2000; ++i) {
    const float draw = Random::Range(2.0f, 3.0f);
    EXPECT_GE(draw, 2.0f);
    EXPECT_LE(draw, 3.0f);
    const float unit = Random::value();
    EXPECT_GE(unit, 0.0f);
    EXPECT_LE(unit, 1.0f);
  }
  // Both float bounds are included, so equal bounds leave just that one value.
  EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

}  // namespace
}  // namespace curbside
