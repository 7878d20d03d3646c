// The browser's WAV decoder on the encodings sound tools write: each gives
// the same 16-bit samples. (tests/engine/audio/wav_clip_test.cpp runs
// against it too, in the same test program.)
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/wav_decoder.h"

namespace curbside::detail {
namespace {

using Bytes = std::vector<std::uint8_t>;

void AppendLittle(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

Bytes Wav(int encoding, int bits, int channels, const Bytes& data) {
  Bytes out = {'R', 'I', 'F', 'F'};
  AppendLittle(out, 36 + static_cast<std::uint32_t>(data.size()), 4);
  for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
  AppendLittle(out, 16, 4);
  AppendLittle(out, static_cast<std::uint32_t>(encoding), 2);
  AppendLittle(out, static_cast<std::uint32_t>(channels), 2);
  AppendLittle(out, 8000, 4);
  AppendLittle(out, static_cast<std::uint32_t>(8000 * bits / 8 * channels), 4);
  AppendLittle(out, static_cast<std::uint32_t>(bits / 8 * channels), 2);
  AppendLittle(out, static_cast<std::uint32_t>(bits), 2);
  for (char c : std::string("data")) out.push_back(static_cast<std::uint8_t>(c));
  AppendLittle(out, static_cast<std::uint32_t>(data.size()), 4);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

Bytes Floats(const std::vector<float>& values) {
  Bytes out(values.size() * sizeof(float));
  std::memcpy(out.data(), values.data(), out.size());
  return out;
}

TEST(PcmWavDecoder, EveryEncodingGivesTheSame16BitSamples) {
  // Silence, half of full scale up, full scale down, in each encoding.
  const std::vector<std::int16_t> expected = {0, 0x4000, -0x8000};
  struct Case {
    const char* name;
    Bytes file;
  };
  const Case cases[] = {
      {"8-bit (unsigned)", Wav(1, 8, 1, {0x80, 0xC0, 0x00})},
      {"16-bit", Wav(1, 16, 1, {0x00, 0x00, 0x00, 0x40, 0x00, 0x80})},
      {"24-bit", Wav(1, 24, 1, {0x12, 0x00, 0x00, 0x34, 0x00, 0x40, 0x56, 0x00, 0x80})},
      {"32-bit", Wav(1, 32, 1, {1, 2, 0, 0, 3, 4, 0, 0x40, 5, 6, 0, 0x80})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PcmClip clip = DecodeWav(c.file);
    EXPECT_EQ(clip.samples, expected);
    EXPECT_EQ(clip.sampleRate, 8000);
  }
  // Floats scale by full scale and clip beyond it.
  const PcmClip floats = DecodeWav(Wav(3, 32, 2, Floats({0.0f, 0.5f, -1.0f, 2.0f})));
  EXPECT_EQ(floats.channels, 2);
  EXPECT_EQ(floats.samples, (std::vector<std::int16_t>{0, 16383, -32767, 32767}));
}

TEST(PcmWavDecoder, AnEncodingItCannotReadIsNamed) {
  // 4-bit ADPCM (encoding 0x11), which the game's tools never write.
  try {
    DecodeWav(Wav(0x11, 4, 1, {1, 2, 3, 4}));
    ADD_FAILURE() << "read";
  } catch (const ClipError& error) {
    EXPECT_NE(std::string(error.what()).find("encoding 17"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace curbside::detail
