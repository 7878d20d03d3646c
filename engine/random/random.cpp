// A Mersenne Twister, whose output the standard fixes bit for bit, and
// mappings to ranges written here (the standard distributions differ
// between libraries), so that a seed repeats everywhere.
#include "platform/engine/random.h"

#include <chrono>
#include <limits>
#include <optional>
#include <random>

namespace curbside {

namespace {

struct Generator {
  std::uint32_t seed = 0;
  std::mt19937 engine;
};

std::uint32_t ClockSeed() {
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

Generator& State() {
  static std::optional<Generator> generator;
  if (!generator) {
    const std::uint32_t seed = ClockSeed();
    generator = Generator{seed, std::mt19937(seed)};
  }
  return *generator;
}

// Uniform in [0, span) without the bias of a plain modulo: draws that fall
// into the incomplete last block of span values are drawn again.
std::uint32_t Below(std::uint32_t span) {
  const std::uint32_t limit = std::numeric_limits<std::uint32_t>::max() -
                              (std::numeric_limits<std::uint32_t>::max() % span + 1) % span;
  std::uint32_t draw = State().engine();
  while (draw > limit) draw = State().engine();
  return draw % span;
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
  State() = Generator{seed, std::mt19937(seed)};
}

std::uint32_t Random::seed() {
  return State().seed;
}

int Random::Range(int min, int maxExclusive) {
  if (min == maxExclusive) return min;
  const auto low = static_cast<std::int64_t>(min);
  const auto high = static_cast<std::int64_t>(maxExclusive);
  if (high > low) return static_cast<int>(low + Below(static_cast<std::uint32_t>(high - low)));
  return static_cast<int>(low - Below(static_cast<std::uint32_t>(low - high)));
}

float Random::value() {
  constexpr float kSteps = static_cast<float>((1u << 24) - 1u);
  return static_cast<float>(State().engine() >> 8) / kSteps;
}

float Random::Range(float min, float max) {
  const float t = value();
  return min * (1.0f - t) + max * t;
}

}  // namespace curbside
