/*
 * Writes a 44-byte header and then the samples, all through one little-endian writer, so the bytes
 * don't depend on the host's byte order.
 */
#include "tools/soundgen/wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace soundgen {

namespace {

// Lowest byte first: 0x1234 at size 2 becomes 34 12.
void PutLittleEndian(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string EncodeWav(const std::vector<float>& samples, int sampleRate) {
  constexpr int kBytesPerSample = 2;
  const auto dataSize = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
  std::string bytes;
  bytes.reserve(44 + dataSize);
  bytes += "RIFF";
  // The RIFF size leaves out its own first 8 bytes, hence 36 and not 44; 22050 samples give 44100
  // data bytes and 44136 here.
  PutLittleEndian(bytes, 36 + dataSize, 4);
  bytes += "WAVEfmt ";
  PutLittleEndian(bytes, 16, 4);  // size of the format chunk
  PutLittleEndian(bytes, 1, 2);   // PCM
  PutLittleEndian(bytes, 1, 2);   // mono
  PutLittleEndian(bytes, static_cast<std::uint32_t>(sampleRate), 4);
  PutLittleEndian(bytes, static_cast<std::uint32_t>(sampleRate * kBytesPerSample), 4);
  PutLittleEndian(bytes, kBytesPerSample, 2);
  PutLittleEndian(bytes, 8 * kBytesPerSample, 2);
  bytes += "data";
  PutLittleEndian(bytes, dataSize, 4);
  for (float sample : samples) {
    // Clamping comes first because a value beyond full scale would not fit 16 bits.
    const auto value =
        static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    PutLittleEndian(bytes, static_cast<std::uint16_t>(value), 2);
  }
  return bytes;
}

}  // namespace soundgen
