// WAV clips from bytes: what a good file gives, and that every broken or
// unusable one is a one-line ClipError, an empty data chunk included.
#include "engine/audio/wav_clip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace curbside::detail {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Append(Bytes& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
}

void AppendLittle(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A 16-bit PCM file of `channels` at 22 050 Hz whose data chunk holds `dataBytes` bytes.
Bytes Wav(int channels, std::uint32_t dataBytes) {
  Bytes out;
  Append(out, "RIFF");
  AppendLittle(out, 36 + dataBytes, 4);
  Append(out, "WAVEfmt ");
  AppendLittle(out, 16, 4);
  AppendLittle(out, 1, 2);  // PCM
  AppendLittle(out, static_cast<std::uint32_t>(channels), 2);
  AppendLittle(out, 22050, 4);
  AppendLittle(out, 22050 * 2 * static_cast<std::uint32_t>(channels), 4);
  AppendLittle(out, 2 * static_cast<std::uint32_t>(channels), 2);
  AppendLittle(out, 16, 2);
  Append(out, "data");
  AppendLittle(out, dataBytes, 4);
  for (std::uint32_t i = 0; i < dataBytes; ++i) out.push_back(static_cast<std::uint8_t>(i));
  return out;
}

// Where a chunk's length field sits: the format chunk's, then the data chunk's.
constexpr std::size_t kFormatLength = 16;
constexpr std::size_t kDataLength = 40;

void SetLittle(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A chunk of odd length (padded to even) between the format and the data, as
// tagging tools write them.
Bytes WithOddChunkBeforeData(Bytes wav) {
  const Bytes list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  wav.insert(wav.begin() + kDataLength - 4, list.begin(), list.end());
  SetLittle(wav, 4, static_cast<std::uint32_t>(wav.size() - 8));
  return wav;
}

TEST(WavClip, AGoodFileGivesItsSamplesAndRate) {
  for (const Bytes& file : {Wav(2, 8), WithOddChunkBeforeData(Wav(2, 8))}) {
    const PcmClip clip = ParseWavClip(file);
    EXPECT_EQ(clip.channels, 2);
    EXPECT_EQ(clip.sampleRate, 22050);
    EXPECT_EQ(clip.samples, (std::vector<std::int16_t>{0x0100, 0x0302, 0x0504, 0x0706}));
  }
}

// Stereo 16-bit samples in blocks of one sample, not of one frame of two.
Bytes BlocksOfHalfAFrame() {
  Bytes wav = Wav(2, 6);
  wav[32] = 2;
  return wav;
}

// A chunk that claims more than the file holds (a few bytes claiming 2 GiB)
// would have that much memory set aside before anything is read.
Bytes Claiming(std::size_t lengthAt, std::uint32_t length) {
  Bytes wav = Wav(1, 8);
  SetLittle(wav, lengthAt, length);
  return wav;
}

TEST(WavClip, ABrokenOrUnusableFileIsAOneLineError) {
  const Bytes good = Wav(1, 8);
  struct Case {
    const char* name;
    Bytes bytes;
    const char* reason;  // part of the message
  };
  const Case cases[] = {
      {"an empty data chunk", Wav(1, 0), "no samples"},
      {"three channels", Wav(3, 12), "3 channels"},
      {"blocks of half a frame", BlocksOfHalfAFrame(), "the samples end inside a frame"},
      {"a data chunk longer than the file", Claiming(kDataLength, 0x7ffffff0),
       "a chunk claims 2147483632 bytes where the file holds 8"},
      {"a data chunk one byte longer than the file", Claiming(kDataLength, 9),
       "a chunk claims 9 bytes where the file holds 8"},
      {"a format chunk longer than the file", Claiming(kFormatLength, 0xffffffff),
       "a chunk claims 4294967295 bytes where the file holds 32"},
      {"not a WAV", Bytes{'h', 'e', 'l', 'l', 'o'}, ""},
      {"cut inside the format", Bytes(good.begin(), good.begin() + 30), ""},
      {"no bytes at all", Bytes{}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ParseWavClip(c.bytes);
      ADD_FAILURE() << "read";
    } catch (const ClipError& error) {
      const std::string message = error.what();
      EXPECT_FALSE(message.empty());
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace curbside::detail
