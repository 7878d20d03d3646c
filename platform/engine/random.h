// The engine's one source of random numbers. A run seeded with the same
// number (`--seed N`) draws the same numbers on every platform; without a
// seed the generator starts from the clock.
#pragma once

#include <cstdint>

namespace curbside {

class Random {
 public:
  // Restarts the sequence.
  static void InitState(std::uint32_t seed);
  // The seed the sequence started from.
  static std::uint32_t seed();

  // An integer from min up to but not including maxExclusive; min when the
  // two are equal; from min down to but not including maxExclusive when it
  // lies below min.
  static int Range(int min, int maxExclusive);
  // A float from min to max, both included.
  static float Range(float min, float max);
  // A float from 0 to 1, both included.
  static float value();
};

}  // namespace curbside
