/*
 * The arithmetic under the clips: time to samples, tones, envelopes, scaling and noise. Everything
 * is computed from the arguments except Noise, whose state advances with each call.
 */
#include "tools/soundgen/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

int Samples(double seconds) {
  return static_cast<int>(std::lround(seconds * kSampleRate));
}

double Sine(double cycles) {
  return std::sin(2.0 * std::numbers::pi * cycles);
}

Clip::Clip(double seconds, bool looping)
    : samples_(static_cast<std::size_t>(Samples(seconds)), 0.0f), looping_(looping) {}

std::vector<float> Clip::Normalised(float peak) const {
  float loudest = 0.0f;
  for (float sample : samples_) loudest = std::max(loudest, std::abs(sample));
  std::vector<float> out = samples_;
  // A silent clip stays as it is, avoiding a division by zero.
  if (loudest > 0.0f) {
    for (float& sample : out) sample *= peak / loudest;
  }
  return out;
}

double AttackRelease(double t, double length, double attack, double release) {
  if (t <= 0.0 || t >= length) return 0.0;
  // The lowest of the three wins, so when attack and release overlap the envelope never reaches 1.
  return std::min({1.0, t / attack, (length - t) / release});
}

double MidiFrequency(int note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

double Noise::Next() {
  // Unsigned overflow wraps modulo 2^32, which the generator relies on; the weaker low 8 bits are
  // dropped below.
  state_ = state_ * 1664525u + 1013904223u;
  return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 23) - 1.0;
}

}  // namespace soundgen
