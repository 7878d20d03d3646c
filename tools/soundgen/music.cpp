/*
 * Renders four bars from the chord and melody tables into one looping clip, a layer at a time. Pad
 * and bass read the same chords, while the lead has its own timeline in eighths. The layers only
 * add to the clip, and each has its own level factor, so these set the balance before the final
 * scaling. A tail that runs past the last bar wraps into the first.
 */
#include <array>
#include <cmath>

#include "tools/soundgen/clips.h"
#include "tools/soundgen/synth.h"

namespace soundgen {

namespace {

constexpr double kBeat = 0.5;  // 120 beats a minute
constexpr double kEighth = kBeat / 2.0;
constexpr int kBars = 4;
constexpr double kBar = 4.0 * kBeat;

struct Chord {
  int root;                   // bass note
  // MIDI notes, like root; from C to G the voices move only 60 to 59 and 64 to 62, and 67 stays.
  std::array<int, 3> voices;  // pad notes, led smoothly from chord to chord
};

// C, G, Am, F.
constexpr std::array<Chord, kBars> kChords = {{
    {36, {60, 64, 67}},
    {43, {59, 62, 67}},
    {45, {60, 64, 69}},
    {41, {60, 65, 69}},
}};

struct Note {
  int start;   // in eighths from the top of the loop
  int length;  // in eighths
  int pitch;
};

// The notes lie end to end and fill all 32 eighths: the last starts at 31 and lasts 1. Keep the
// sum when editing, or the lead gains gaps or overlaps.
constexpr std::array<Note, 16> kMelody = {{
    {0, 2, 76},
    {2, 2, 79},
    {4, 3, 84},
    {7, 1, 83},
    {8, 2, 86},
    {10, 2, 83},
    {12, 3, 79},
    {15, 1, 81},
    {16, 2, 84},
    {18, 2, 81},
    {20, 2, 76},
    {22, 2, 79},
    {24, 2, 77},
    {26, 2, 81},
    {28, 3, 79},
    {31, 1, 76},
}};

double Decay(double t, double timeConstant) {
  return std::exp(-t / timeConstant);
}

void AddPad(Clip& clip) {
  for (int bar = 0; bar < kBars; ++bar) {
    for (int note : kChords[static_cast<std::size_t>(bar)].voices) {
      const double pitch = MidiFrequency(note);
      // The release starts at 1.9 s and ends at 2.3 s, across the next chord's attack at 2.0 s.
      // The last chord's extra 0.3 s lands on the start of the loop.
      const double length = kBar + 0.3;  // rings into the next chord
      clip.Mix(bar * kBar, length, [=](double t) {
        // The double drifts against the main tone 0.7 times a second, a slow swell about every 1.4
        // s.
        const double tone = Sine(t * pitch) + 0.3 * Sine(t * pitch * 2.0) +
                            0.5 * Sine(t * (pitch + 0.7));  // a slightly detuned double
        return 0.12 * tone * AttackRelease(t, length, 0.12, 0.4);
      });
    }
  }
}

void AddBass(Clip& clip) {
  constexpr std::array<double, 3> kHits = {0.0, 1.5, 2.0};  // in beats within the bar
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kChords[static_cast<std::size_t>(bar)];
    // One pass more than kHits has entries: the extra one plays the fifth on beat 3.0, seven
    // semitones above the root, such as 43 over 36.
    for (std::size_t hit = 0; hit <= kHits.size(); ++hit) {
      const bool fifth = hit == kHits.size();
      const double beat = fifth ? 3.0 : kHits[hit];
      const double pitch = MidiFrequency(chord.root + (fifth ? 7 : 0));
      const double length = fifth || hit == 0 ? kBeat : 0.7 * kBeat;
      clip.Mix(bar * kBar + beat * kBeat, length, [=](double t) {
        const double tone =
            Sine(t * pitch) + 0.5 * Sine(t * pitch * 2.0) + 0.2 * Sine(t * pitch * 3.0);
        return 0.35 * tone * Decay(t, 0.3) * AttackRelease(t, length, 0.005, 0.03);
      });
    }
  }
}

void AddLead(Clip& clip) {
  for (const Note& note : kMelody) {
    const double pitch = MidiFrequency(note.pitch);
    const double length = note.length * kEighth;
    double phase = 0.0;
    // The lambda owns its copy of phase, hence mutable, and each note starts again from zero.
    clip.Mix(note.start * kEighth, length, [=](double t) mutable {
      phase += pitch * (1.0 + 0.004 * Sine(t * 5.0)) / kSampleRate;  // a gentle vibrato
      const double tone = Sine(phase) + Sine(3.0 * phase) / 9.0 + Sine(5.0 * phase) / 25.0;
      // The level settles from 1.0 to 0.7, so the start of each note stands out.
      const double level = 0.7 + 0.3 * Decay(t, 0.1);
      return 0.22 * tone * level * AttackRelease(t, length, 0.01, 0.08);
    });
  }
}

void AddBeat(Clip& clip) {
  Noise noise(3);
  // Hats on the off-beats only: none rings across the loop point.
  for (int eighth = 1; eighth < kBars * 8; eighth += 2) {
    // Eighths 3, 7, 11 and so on get the full accent, the ones between them 0.7.
    const double accent = eighth % 4 == 3 ? 1.0 : 0.7;
    double previous = 0.0;
    clip.Mix(eighth * kEighth, 0.06, [&](double t) {
      const double white = noise.Next();
      const double hiss = white - previous;
      previous = white;
      return 0.03 * accent * hiss * Decay(t, 0.012) * AttackRelease(t, 0.06, 0.001, 0.02);
    });
  }
  // A low drum on every second beat, one a second, its pitch falling from 130 Hz towards 50 Hz.
  for (int beat = 0; beat < kBars * 4; beat += 2) {
    double phase = 0.0;
    clip.Mix(beat * kBeat, 0.25, [&](double t) {
      phase += (50.0 + 80.0 * Decay(t, 0.03)) / kSampleRate;
      return 0.3 * Sine(phase) * Decay(t, 0.08) * AttackRelease(t, 0.25, 0.002, 0.05);
    });
  }
}

}  // namespace

std::vector<float> MusicLoop() {
  // 4 bars of 2 s give 8 s; looping must be on for the last pad chord to wrap.
  Clip clip(kBars * kBar, true);
  AddPad(clip);
  AddBass(clip);
  AddLead(clip);
  AddBeat(clip);
  return clip.Normalised(0.8f);
}

}  // namespace soundgen
