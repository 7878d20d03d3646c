/*
 * Synthesises the short effect clips from sines, harmonics and seeded noise. Each generator makes
 * a Clip of fixed length, mixes one or more voices into it and scales the sum once at the end, so
 * gains inside a voice set balance, not final loudness. Voices that keep a running phase, filter
 * or noise state rely on Mix calling them once per sample in time order.
 */
#include "tools/soundgen/clips.h"

#include <cmath>

#include "tools/soundgen/synth.h"

namespace soundgen {

namespace {

constexpr float kPeak = 0.8f;

// Falls from 1 at t = 0 to about 0.37 after one time constant but never reaches zero, so voices
// also multiply by AttackRelease to end in silence.
double Decay(double t, double timeConstant) {
  return std::exp(-t / timeConstant);
}

}  // namespace

std::vector<float> EngineLoop() {
  constexpr double kFiring = 45.0;  // whole hertz: whole cycles in 1 s
  constexpr double kWobble = 15.0;
  Clip clip(1.0, true);
  clip.Mix(0.0, 1.0, [&](double t) {
    const double hum = Harmonics(t, kFiring, 14, [](int k) { return std::pow(k, -1.1); });
    // At 93 Hz and 133 Hz these sit 3 Hz above and 2 Hz below the hum's harmonics at 90 and 135,
    // giving a slow throb that still repeats each second.
    const double beat =
        0.25 * Sine(t * (2.0 * kFiring + 3.0)) + 0.15 * Sine(t * (3.0 * kFiring - 2.0));
    return (hum + beat) * (1.0 + 0.3 * Sine(t * kWobble));
  });
  return clip.Normalised(0.6f);
}

std::vector<float> Horn() {
  constexpr double kLength = 0.5;
  Clip clip(kLength, false);
  for (const double pitch : {415.0, 523.0}) {
    clip.Mix(0.0, kLength, [&](double t) {
      const double reed = Harmonics(t, pitch, 8, [](int k) { return 1.0 / k; });
      // Each pitch is saturated on its own, before mixing, so tanh adds no sum and difference
      // tones between the two.
      return std::tanh(1.5 * reed) * AttackRelease(t, kLength, 0.015, 0.06);
    });
  }
  return clip.Normalised(kPeak);
}

std::vector<float> UiClick() {
  constexpr double kLength = 0.06;
  Clip clip(kLength, false);
  Noise noise(7);
  clip.Mix(0.0, kLength, [&](double t) {
    const double tick = Sine(t * 1800.0) * Decay(t, 0.008);
    // The extra ramp multiplies the one in AttackRelease: at 0.25 ms the noise is at 0.5 * 0.5 =
    // 0.25.
    const double snap = 0.4 * noise.Next() * Decay(t, 0.002) * std::min(1.0, t / 0.0005);
    return (tick + snap) * AttackRelease(t, kLength, 0.0005, 0.01);
  });
  return clip.Normalised(0.7f);
}

std::vector<float> FareChime() {
  constexpr double kLength = 1.0;
  Clip clip(kLength, false);
  const struct {
    double start;
    int note;
  } strikes[] = {{0.0, 83}, {0.13, 88}};  // B5 then E6
  for (const auto& strike : strikes) {
    const double pitch = MidiFrequency(strike.note);
    // The second strike gets 0.87 s, so its release finishes exactly at the clip's end.
    const double length = kLength - strike.start;
    clip.Mix(strike.start, length, [&](double t) {
      const double bell = Sine(t * pitch) * Decay(t, 0.35) +
                          0.4 * Sine(t * pitch * 2.0) * Decay(t, 0.2) +
                          0.2 * Sine(t * pitch * 4.2) * Decay(t, 0.08);
      return bell * AttackRelease(t, length, 0.002, 0.08);
    });
  }
  return clip.Normalised(kPeak);
}

std::vector<float> WarningBeep() {
  constexpr double kBeep = 0.18;
  Clip clip(0.55, false);
  for (const double start : {0.0, 0.3}) {
    clip.Mix(start, kBeep, [](double t) {
      const double square = Harmonics(t, 880.0, 5, [](int k) { return k % 2 ? 1.0 / k : 0.0; });
      return square * AttackRelease(t, kBeep, 0.005, 0.01);
    });
  }
  return clip.Normalised(0.7f);
}

std::vector<float> Door() {
  constexpr double kLength = 0.45;
  Clip clip(kLength, false);
  Noise noise(11);
  double previous = 0.0;
  clip.Mix(0.02, 0.02, [&](double t) {
    const double white = noise.Next();
    const double click = white - previous;  // a first difference keeps the bright part
    previous = white;
    return 0.5 * click * Decay(t, 0.004) * AttackRelease(t, 0.02, 0.0005, 0.004);
  });
  double phase = 0.0;
  double body = 0.0;
  clip.Mix(0.03, kLength - 0.03, [&](double t) {
    // The phase is summed step by step because the frequency slides from 110 Hz towards 60; Sine(t
    // * frequency) would bend the pitch wrongly.
    phase += (60.0 + 50.0 * Decay(t, 0.03)) / kSampleRate;  // the thump falls in pitch
    body += 0.08 * (noise.Next() - body);                   // dull rattle of the panel
    const double thump = Sine(phase) * Decay(t, 0.07) + 0.6 * body * Decay(t, 0.05);
    return thump * AttackRelease(t, kLength - 0.03, 0.002, 0.05);
  });
  return clip.Normalised(kPeak);
}

std::vector<float> Impact() {
  constexpr double kLength = 0.6;
  Clip clip(kLength, false);
  Noise noise(23);
  double phase = 0.0;
  double crunch = 0.0;
  clip.Mix(0.0, kLength, [&](double t) {
    phase += (45.0 + 90.0 * Decay(t, 0.04)) / kSampleRate;  // the body's thud falls in pitch
    // A larger step than the 0.08 in Door follows the noise faster and keeps more of its treble.
    crunch += 0.3 * (noise.Next() - crunch);                // crumpling sheet metal
    const double thud = Sine(phase) * Decay(t, 0.12);
    const double ring = 0.25 * (Sine(t * 310.0) + Sine(t * 467.0)) * Decay(t, 0.09);
    return (thud + 1.4 * crunch * Decay(t, 0.05) + ring) * AttackRelease(t, kLength, 0.001, 0.1);
  });
  return clip.Normalised(kPeak);
}

}  // namespace soundgen
