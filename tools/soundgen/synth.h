// The few building blocks the clips are made of: a clip buffer that notes
// are mixed into, envelopes, band-limited tones and repeatable noise.
#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 22050;

// Seconds to samples, rounded.
int Samples(double seconds);

// sin(2 pi cycles).
double Sine(double cycles);

// A mono clip of fixed length. Looping clips wrap what is mixed past their
// end round to the start, so their end runs on into their start.
class Clip {
 public:
  Clip(double seconds, bool looping);

  // Adds `voice(t)` for t in [0, seconds) from `start` seconds on.
  template <typename Voice>
  void Mix(double start, double seconds, Voice voice) {
    const int first = Samples(start);
    const int count = Samples(seconds);
    for (int i = 0; i < count; ++i) {
      const int index = first + i;
      if (!looping_ && index >= static_cast<int>(samples_.size())) break;
      samples_[static_cast<std::size_t>(index) % samples_.size()] +=
          static_cast<float>(voice(static_cast<double>(i) / kSampleRate));
    }
  }

  // Scales the clip so that its loudest sample reaches `peak`.
  std::vector<float> Normalised(float peak) const;

 private:
  std::vector<float> samples_;
  bool looping_;
};

// Rises linearly over `attack`, holds, and falls linearly over `release`
// to zero at `length`; zero outside [0, length].
double AttackRelease(double t, double length, double attack, double release);

// A sum of harmonics 1..count of `frequency`, the k-th at amplitude
// weight(k), from phase 0.
template <typename Weight>
double Harmonics(double t, double frequency, int count, Weight weight) {
  double sum = 0.0;
  for (int k = 1; k <= count; ++k) sum += weight(k) * Sine(t * frequency * k);
  return sum;
}

double MidiFrequency(int note);

// Repeatable white noise in [-1, 1].
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  double Next();

 private:
  std::uint32_t state_;
};

}  // namespace soundgen
