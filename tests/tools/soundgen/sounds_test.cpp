// The checked-in sound clips are 16-bit mono WAV files of the expected
// length that really sound, never clip, start and stop without a click,
// and, where they loop, run on from their end into their start smoothly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/common/generated_files.h"

namespace curbside {
namespace {

// The largest positive 16-bit sample. The loudness and click limits below are fractions of it.
constexpr int kFullScale = 32767;

struct Wav {
  int format = 0;
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  std::vector<std::int16_t> samples;
  // Counts one sample per moment, which holds for mono only: 22050 samples at 22050 Hz are 1 s,
  // while the same second in stereo would come out as 2.
  double seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

std::string SoundPath(const std::string& file) {
  std::string path = CURBSIDE_ASSET_DIR;
  path += "/sounds/";
  return path + file;
}

// Starts with the last byte, so the one at `at` ends up lowest: 22 56 00 00 in hex gives 0x5622,
// or 22050. The bounds are the caller's duty, and size is at most 4.
std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    // Without the cast a byte of 0x80 or more could be sign-extended and overwrite the higher
    // bits.
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

// Reads the RIFF chunks of a WAV file; nothing when the file is not one.
std::optional<Wav> ReadWav(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream buffer;
  buffer << file.rdbuf();
  const std::string bytes = buffer.str();
  // The length is tested first, so the reads after it stay inside the string; a file that cannot
  // be opened arrives here empty. The RIFF size leaves out its own 8-byte header, so a file cut
  // short or with extra bytes at its end is refused.
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0 ||
      LittleEndian(bytes, 4, 4) != bytes.size() - 8) {
    return std::nullopt;
  }
  Wav wav;
  bool haveFormat = false;
  bool haveData = false;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const std::size_t size = LittleEndian(bytes, at + 4, 4);
    const std::size_t body = at + 8;
    // The field reads and the copy below rely on this bound.
    if (body + size > bytes.size()) return std::nullopt;
    if (id == "fmt " && size >= 16) {
      wav.format = static_cast<int>(LittleEndian(bytes, body, 2));
      wav.channels = static_cast<int>(LittleEndian(bytes, body + 2, 2));
      wav.sampleRate = static_cast<int>(LittleEndian(bytes, body + 4, 4));
      wav.bitsPerSample = static_cast<int>(LittleEndian(bytes, body + 14, 2));
      haveFormat = true;
    } else if (id == "data") {
      // The bytes are copied as they lie, which gives the right samples on a little-endian host
      // only. They are taken in pairs whatever the format chunk says; the test checks
      // bitsPerSample separately.
      wav.samples.resize(size / 2);
      std::memcpy(wav.samples.data(), bytes.data() + body, wav.samples.size() * 2);
      haveData = true;
    }
    // An odd chunk is followed by a pad byte that its size does not count: a 5-byte body at 20
    // puts the next chunk at 26.
    at = body + size + (size % 2);
  }
  if (!haveFormat || !haveData) return std::nullopt;
  return wav;
}

// The root of the mean square as a share of full scale. The sum is a double because three
// full-scale squares already overflow an int.
double Rms(const std::vector<std::int16_t>& samples) {
  double sum = 0.0;
  for (std::int16_t s : samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(samples.size())) / kFullScale;
}

struct Clip {
  const char* file;
  double minSeconds;
  double maxSeconds;
  bool loops;
};

constexpr Clip kClips[] = {
    {"engine_loop.wav", 0.9, 1.1, true},   {"horn.wav", 0.4, 0.6, false},
    {"ui_click.wav", 0.02, 0.12, false},   {"fare_chime.wav", 0.5, 1.5, false},
    {"warning_beep.wav", 0.3, 1.0, false}, {"door.wav", 0.2, 0.8, false},
    {"impact.wav", 0.3, 1.0, false},       {"music_loop.wav", 60.0, 70.0, true},
};

TEST(Sounds, EveryClipIsTestedHere) {
  std::set<std::string> expected;
  for (const Clip& clip : kClips) expected.insert(clip.file);
  std::set<std::string> present;
  for (const auto& entry : std::filesystem::directory_iterator(SoundPath(""))) {
    present.insert(entry.path().filename().string());
  }
  present.erase(tools::ManifestName("soundgen"));
  EXPECT_EQ(present, expected);
}

TEST(Sounds, AreAudibleMonoPcmOfTheirLengthWithoutClipping) {
  for (const Clip& clip : kClips) {
    SCOPED_TRACE(clip.file);
    const std::optional<Wav> wav = ReadWav(SoundPath(clip.file));
    ASSERT_TRUE(wav.has_value()) << "not a WAV file";
    EXPECT_EQ(wav->format, 1) << "PCM";
    EXPECT_EQ(wav->channels, 1);
    EXPECT_EQ(wav->bitsPerSample, 16);
    EXPECT_EQ(wav->sampleRate, 22050);
    EXPECT_GE(wav->seconds(), clip.minSeconds);
    EXPECT_LE(wav->seconds(), clip.maxSeconds);
    EXPECT_GT(Rms(wav->samples), 0.03) << "too quiet";
    // The deeper of trough and peak counts: -31200 and 30000 give 31200, which is over the limit
    // of about 31129.
    const auto [low, high] = std::minmax_element(wav->samples.begin(), wav->samples.end());
    EXPECT_LT(std::max(-static_cast<int>(*low), static_cast<int>(*high)), 0.95 * kFullScale)
        << "clips";
    // A loop may begin and end in mid-wave, so it is spared this check and has its seam tested
    // instead.
    if (!clip.loops) {
      EXPECT_LT(std::abs(wav->samples.front()), 0.01 * kFullScale) << "clicks as it starts";
      EXPECT_LT(std::abs(wav->samples.back()), 0.01 * kFullScale) << "clicks as it stops";
    }
  }
}

// The largest first and second differences of a run of samples.
struct Steps {
  int first = 0;
  int second = 0;
};

// The first difference is the step between neighbours, the second the change from one step to the
// next. For 0, 10, 30, 35 they are 20 and 15. Fewer than three samples give zeros.
Steps LargestSteps(const std::vector<std::int16_t>& s) {
  Steps steps;
  for (std::size_t i = 0; i + 2 < s.size(); ++i) {
    steps.first = std::max(steps.first, std::abs(s[i + 1] - s[i]));
    steps.second = std::max(steps.second, std::abs(s[i + 2] - 2 * s[i + 1] + s[i]));
  }
  return steps;
}

// Played round, the loop point (last sample to first) steps no more sharply
// than the sound does on either side of it, within 10 ms.
TEST(Sounds, LoopsJoinTheirEndToTheirStartWithoutAClick) {
  for (const Clip& clip : kClips) {
    if (!clip.loops) continue;
    SCOPED_TRACE(clip.file);
    const std::optional<Wav> wav = ReadWav(SoundPath(clip.file));
    ASSERT_TRUE(wav.has_value());
    const std::vector<std::int16_t>& s = wav->samples;
    const auto window = static_cast<std::ptrdiff_t>(wav->sampleRate / 100);
    // The joint lies in the middle of these four samples, so both second differences reach across
    // it.
    const std::vector<std::int16_t> seam = {s[s.size() - 2], s.back(), s[0], s[1]};
    const std::vector<std::int16_t> before(s.end() - window, s.end());
    const std::vector<std::int16_t> after(s.begin(), s.begin() + window);
    const Steps across = LargestSteps(seam);
    const Steps nearby = {std::max(LargestSteps(before).first, LargestSteps(after).first),
                          std::max(LargestSteps(before).second, LargestSteps(after).second)};
    EXPECT_LE(across.first, nearby.first);
    EXPECT_LE(across.second, nearby.second);
  }
}

// The engine hum is pitched: it repeats itself closely at its firing period,
// which the game then raises with the speed.
TEST(Sounds, EngineLoopIsAPitchedHum) {
  const std::optional<Wav> wav = ReadWav(SoundPath("engine_loop.wav"));
  ASSERT_TRUE(wav.has_value());
  const std::vector<std::int16_t>& s = wav->samples;
  double best = 0.0;
  int bestLag = 0;
  // Tries periods from 200 Hz down to 25 Hz, which at 22050 Hz are lags of 110 to 882 samples.
  for (int lag = wav->sampleRate / 200; lag <= wav->sampleRate / 25; ++lag) {
    double product = 0.0, energy = 0.0;
    for (std::size_t i = 0; i + static_cast<std::size_t>(lag) < s.size(); ++i) {
      product += static_cast<double>(s[i]) * s[i + static_cast<std::size_t>(lag)];
      energy += static_cast<double>(s[i]) * s[i];
    }
    // The ratio nears 1 when the shifted sound matches itself. Silence gives 0/0, which compares
    // as false, so best stays 0 and the test fails.
    if (product / energy > best) {
      best = product / energy;
      bestLag = lag;
    }
  }
  EXPECT_GT(best, 0.6) << "no clear period";
  const double pitch = static_cast<double>(wav->sampleRate) / bestLag;
  // A best lag at either end of the search fails too: 882 gives exactly 25 and 110 about 200.5.
  EXPECT_GT(pitch, 25.0);
  EXPECT_LT(pitch, 200.0);
}

double Rms(const std::vector<std::int16_t>& samples, double from, double to) {
  const auto first = static_cast<std::ptrdiff_t>(from * static_cast<double>(samples.size()));
  const auto last = static_cast<std::ptrdiff_t>(to * static_cast<double>(samples.size()));
  return Rms({samples.begin() + first, samples.begin() + last});
}

// A knock is loudest at once and dies away, rather than swelling or droning.
TEST(Sounds, KnocksStrikeAtOnceAndDieAway) {
  for (const char* file : {"door.wav", "impact.wav", "ui_click.wav"}) {
    SCOPED_TRACE(file);
    const std::optional<Wav> wav = ReadWav(SoundPath(file));
    ASSERT_TRUE(wav.has_value());
    EXPECT_GT(Rms(wav->samples, 0.0, 0.25), 4.0 * Rms(wav->samples, 0.75, 1.0));
  }
}

// Circular autocorrelation of the track at a lag, 1 for a track that
// repeats itself exactly after it.
double Repetition(const std::vector<std::int16_t>& s, std::size_t lag) {
  double product = 0.0, energy = 0.0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    product += static_cast<double>(s[i]) * s[(i + lag) % s.size()];
    energy += static_cast<double>(s[i]) * s[i];
  }
  return product / energy;
}

// The music is a track in parts, not a short loop played over and over:
// shifted by any whole number of bars it no longer matches itself, and its
// loudness changes from part to part.
TEST(Sounds, MusicRunsThroughDistinctParts) {
  const std::optional<Wav> wav = ReadWav(SoundPath("music_loop.wav"));
  ASSERT_TRUE(wav.has_value());
  const std::vector<std::int16_t>& s = wav->samples;
  const auto bar = static_cast<std::size_t>(2 * wav->sampleRate);  // 120 beats a minute
  for (std::size_t lag = bar; lag <= s.size() / 2; lag += bar) {
    EXPECT_LT(Repetition(s, lag), 0.8) << "repeats after " << lag / bar << " bars";
  }
  double quietest = 1.0, loudest = 0.0;
  constexpr double kWindow = 0.0625;  // four bars of 64
  for (double from = 0.0; from + kWindow <= 1.0; from += kWindow) {
    const double rms = Rms(s, from, from + kWindow);
    quietest = std::min(quietest, rms);
    loudest = std::max(loudest, rms);
  }
  EXPECT_GT(loudest, 1.5 * quietest);
}

}  // namespace
}  // namespace curbside
