#include <cmath>
#include <vector>

#include "tools/soundgen/clips.h"
#include "tools/soundgen/synth.h"

namespace soundgen {

namespace {

constexpr double kBeat = 0.5;  // 120 beats a minute
constexpr double kEighth = kBeat / 2.0;
constexpr double kBar = 4.0 * kBeat;

struct Chord {
  int root;              // bass note
  std::vector<int> pad;  // pad notes, led smoothly from chord to chord
};

const Chord kC = {36, {60, 64, 67}};
const Chord kG = {43, {59, 62, 67}};
const Chord kAm = {45, {60, 64, 69}};
const Chord kF = {41, {60, 65, 69}};
const Chord kEm = {40, {59, 64, 67}};
const Chord kDm = {38, {57, 62, 65}};

struct Note {
  int start;   // in eighths from the top of the part
  int length;  // in eighths
  int pitch;
};

// One part of the track: a bar per chord, and which instruments play.
struct Part {
  std::vector<Chord> chords;
  std::vector<Note> melody;  // repeated through the part
  bool drivingBass;          // the bass pattern, else one long note a bar
  bool kick;
  bool octaveLead;  // the lead doubled an octave up
  double body;      // the level of pad and bass
};

const std::vector<Note> kVerseTune = {
    {0, 2, 76},  {2, 2, 79},  {4, 3, 84},  {7, 1, 83},  {8, 2, 86},  {10, 2, 83},
    {12, 3, 79}, {15, 1, 81}, {16, 2, 84}, {18, 2, 81}, {20, 2, 76}, {22, 2, 79},
    {24, 2, 77}, {26, 2, 81}, {28, 3, 79}, {31, 1, 76},
};

const std::vector<Note> kChorusTune = {
    {0, 3, 81},  {3, 1, 79},  {4, 4, 77},  {8, 2, 79},  {10, 2, 83}, {12, 4, 86},
    {16, 3, 83}, {19, 1, 81}, {20, 4, 79}, {24, 2, 76}, {26, 2, 79}, {28, 4, 81},
};

// Long notes climbing back towards the verse.
const std::vector<Note> kBridgeTune = {{0, 8, 77}, {8, 8, 79}, {16, 8, 81}, {24, 8, 83}};

// Intro, verse, chorus, bridge and the verse again, 32 bars (64 s); the
// last verse runs on into the intro when the music player loops the track.
std::vector<Part> Arrangement() {
  const std::vector<Chord> verse = {kC, kG, kAm, kF, kC, kG, kAm, kF};
  return {
      {{kC, kG, kAm, kF}, {}, false, false, false, 0.4},
      {verse, kVerseTune, true, true, false, 1.0},
      {{kF, kG, kEm, kAm, kF, kG, kC, kC}, kChorusTune, true, true, false, 1.0},
      {{kDm, kEm, kF, kG}, kBridgeTune, false, false, false, 0.7},
      {verse, kVerseTune, true, true, true, 1.0},
  };
}

double Decay(double t, double timeConstant) {
  return std::exp(-t / timeConstant);
}

void AddPad(Clip& clip, double start, const Chord& chord, double level) {
  for (int note : chord.pad) {
    const double pitch = MidiFrequency(note);
    const double length = kBar + 0.3;  // rings into the next chord
    clip.Mix(start, length, [=](double t) {
      const double tone = Sine(t * pitch) + 0.3 * Sine(t * pitch * 2.0) +
                          0.5 * Sine(t * (pitch + 0.7));  // a slightly detuned double
      return 0.12 * level * tone * AttackRelease(t, length, 0.12, 0.4);
    });
  }
}

void AddBassNote(Clip& clip, double start, double length, int note, double level) {
  const double pitch = MidiFrequency(note);
  clip.Mix(start, length, [=](double t) {
    const double tone = Sine(t * pitch) + 0.5 * Sine(t * pitch * 2.0) + 0.2 * Sine(t * pitch * 3.0);
    return 0.35 * level * tone * Decay(t, length * 0.6) * AttackRelease(t, length, 0.005, 0.03);
  });
}

// Root on 1, 2-and and 3, the fifth on 4; or the root held through the bar.
void AddBass(Clip& clip, double start, const Chord& chord, bool driving, double level) {
  if (!driving) {
    AddBassNote(clip, start, kBar - 0.05, chord.root, level);
    return;
  }
  const struct {
    double beat;
    double length;
    int interval;
  } hits[] = {{0.0, kBeat, 0}, {1.5, 0.7 * kBeat, 0}, {2.0, 0.7 * kBeat, 0}, {3.0, kBeat, 7}};
  for (const auto& hit : hits) {
    AddBassNote(clip, start + hit.beat * kBeat, hit.length, chord.root + hit.interval, level);
  }
}

void AddLeadNote(Clip& clip, double start, const Note& note, double level) {
  const double pitch = MidiFrequency(note.pitch);
  const double length = note.length * kEighth;
  double phase = 0.0;
  clip.Mix(start + note.start * kEighth, length, [=](double t) mutable {
    phase += pitch * (1.0 + 0.004 * Sine(t * 5.0)) / kSampleRate;  // a gentle vibrato
    const double tone = Sine(phase) + Sine(3.0 * phase) / 9.0 + Sine(5.0 * phase) / 25.0;
    const double attack = 0.7 + 0.3 * Decay(t, 0.1);
    return level * tone * attack * AttackRelease(t, length, 0.01, 0.08);
  });
}

void AddLead(Clip& clip, double start, const Part& part) {
  if (part.melody.empty()) return;
  const int span = part.melody.back().start + part.melody.back().length;
  const int eighths = static_cast<int>(part.chords.size()) * 8;
  for (int repeat = 0; repeat < eighths; repeat += span) {
    for (const Note& note : part.melody) {
      AddLeadNote(clip, start + repeat * kEighth, note, 0.22);
      if (part.octaveLead) {
        AddLeadNote(clip, start + repeat * kEighth, {note.start, note.length, note.pitch + 12},
                    0.08);
      }
    }
  }
}

// Hats on the off-beats only, so none rings across the loop point; the
// kick on 1 and 3 where the part drives.
void AddBeat(Clip& clip, double start, bool kick, Noise& noise) {
  for (int eighth = 1; eighth < 8; eighth += 2) {
    const double accent = eighth % 4 == 3 ? 1.0 : 0.7;
    double previous = 0.0;
    clip.Mix(start + eighth * kEighth, 0.06, [&](double t) {
      const double white = noise.Next();
      const double hiss = white - previous;
      previous = white;
      return 0.03 * accent * hiss * Decay(t, 0.012) * AttackRelease(t, 0.06, 0.001, 0.02);
    });
  }
  if (!kick) return;
  for (int beat = 0; beat < 4; beat += 2) {
    double phase = 0.0;
    clip.Mix(start + beat * kBeat, 0.25, [&](double t) {
      phase += (50.0 + 80.0 * Decay(t, 0.03)) / kSampleRate;
      return 0.3 * Sine(phase) * Decay(t, 0.08) * AttackRelease(t, 0.25, 0.002, 0.05);
    });
  }
}

void AddPart(Clip& clip, double start, const Part& part, Noise& noise) {
  for (std::size_t bar = 0; bar < part.chords.size(); ++bar) {
    const double barStart = start + static_cast<double>(bar) * kBar;
    AddPad(clip, barStart, part.chords[bar], part.body);
    AddBass(clip, barStart, part.chords[bar], part.drivingBass, part.body);
    AddBeat(clip, barStart, part.kick, noise);
  }
  AddLead(clip, start, part);
}

}  // namespace

std::vector<float> MusicLoop() {
  const std::vector<Part> parts = Arrangement();
  std::size_t bars = 0;
  for (const Part& part : parts) bars += part.chords.size();
  Clip clip(static_cast<double>(bars) * kBar, true);
  Noise noise(3);
  double start = 0.0;
  for (const Part& part : parts) {
    AddPart(clip, start, part, noise);
    start += static_cast<double>(part.chords.size()) * kBar;
  }
  return clip.Normalised(0.8f);
}

}  // namespace soundgen
