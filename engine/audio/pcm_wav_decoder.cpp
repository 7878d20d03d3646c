// WAV decoding in the browser, where SDL is not: uncompressed PCM of 8, 16,
// 24 or 32 bits and 32-bit float, the encodings sound tools write.
#include <cstring>
#include <optional>
#include <string>

#include "engine/audio/wav_decoder.h"

namespace curbside::detail {

namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;

struct WavFormat {
  std::uint16_t encoding = 0;
  int channels = 0;
  int sampleRate = 0;
  int bits = 0;
  int blockBytes = 0;  // one frame: a sample of every channel
};

// Adds the bytes up from the last to the first, so the lowest address ends in the low bits: 44 AC
// 00 00 (hex) gives 44100. The caller guarantees that `count` bytes exist; more than four would
// push the high ones out of the result.
std::uint32_t Little(const std::uint8_t* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

WavFormat ReadFormat(std::span<const std::uint8_t> chunk) {
  // The fields read below end at byte 16, so nothing past the chunk is touched.
  if (chunk.size() < 16) throw ClipError("the format chunk is too short");
  WavFormat format;
  format.encoding = static_cast<std::uint16_t>(Little(chunk.data(), 2));
  format.channels = static_cast<int>(Little(chunk.data() + 2, 2));
  // A rate of 2^31 or more turns negative here, and RequireUsable then refuses it along with zero.
  format.sampleRate = static_cast<int>(Little(chunk.data() + 4, 4));
  format.blockBytes = static_cast<int>(Little(chunk.data() + 12, 2));
  format.bits = static_cast<int>(Little(chunk.data() + 14, 2));
  // The extensible header names the real encoding in its sub-format.
  if (format.encoding == kExtensible && chunk.size() >= 26) {
    // Bytes 24 and 25 are why the chunk must hold 26. A shorter extensible chunk keeps
    // kExtensible, which RequireUsable refuses as unsupported.
    format.encoding = static_cast<std::uint16_t>(Little(chunk.data() + 24, 2));
  }
  return format;
}

std::int16_t Sample(const WavFormat& format, const std::uint8_t* at) {
  if (format.encoding == kFloat) {
    float value = 0.0f;
    std::memcpy(&value, at, sizeof value);
    // Past full scale the product would not fit 16 bits: 1.5 would give 49150. The cast drops the
    // fraction, so 0.5 becomes 16383.
    const float clamped = value < -1.0f ? -1.0f : (value > 1.0f ? 1.0f : value);
    return static_cast<std::int16_t>(clamped * 32767.0f);
  }
  // Eight-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
  // becomes 32512.
  if (format.bits == 8) return static_cast<std::int16_t>((at[0] - 128) << 8);
  // The top 16 bits of a wider sample, which is signed little-endian.
  const int bytes = format.bits / 8;
  // For 24 bits the bytes 56 34 12 (hex) skip the lowest and give 0x1234; for 16 bits nothing is
  // skipped.
  return static_cast<std::int16_t>(Little(at + bytes - 2, 2));
}

// Decode relies on this check before it divides: afterwards a frame is 1 to 8 bytes, never zero,
// and Sample meets only the widths it handles.
void RequireUsable(const WavFormat& format) {
  const bool pcm = format.encoding == kPcm && (format.bits == 8 || format.bits == 16 ||
                                               format.bits == 24 || format.bits == 32);
  const bool floats = format.encoding == kFloat && format.bits == 32;
  if (!pcm && !floats) {
    throw ClipError("unsupported sample format: encoding " + std::to_string(format.encoding) +
                    ", " + std::to_string(format.bits) + " bits");
  }
  if (format.channels != 1 && format.channels != 2) {
    throw ClipError(std::to_string(format.channels) + " channels (mono or stereo only)");
  }
  if (format.sampleRate <= 0) throw ClipError("no sample rate");
  // A block size that disagrees with the channels would leave half a frame,
  // which the audio device refuses.
  if (format.blockBytes != format.bits / 8 * format.channels) {
    throw ClipError("the samples end inside a frame (the block size does not fit " +
                    std::to_string(format.channels) + " channels)");
  }
}

PcmClip Decode(const WavFormat& format, std::span<const std::uint8_t> data) {
  RequireUsable(format);
  const std::size_t frameBytes = static_cast<std::size_t>(format.bits / 8 * format.channels);
  // Rounds down, so a partial frame at the end is dropped: 10 bytes of 16-bit stereo give 2 frames
  // and leave 2 bytes unread.
  const std::size_t frames = data.size() / frameBytes;
  if (frames == 0) throw ClipError("no samples");
  PcmClip clip;
  clip.channels = format.channels;
  clip.sampleRate = format.sampleRate;
  clip.samples.reserve(frames * static_cast<std::size_t>(format.channels));
  const std::size_t sampleBytes = static_cast<std::size_t>(format.bits / 8);
  for (std::size_t at = 0; at < frames * frameBytes; at += sampleBytes) {
    clip.samples.push_back(Sample(format, data.data() + at));
  }
  return clip;
}

}  // namespace

// Walks the chunks after the 12-byte header, skipping unknown ones, and returns at the first data
// chunk. The format chunk must come before it, since the samples cannot be read without one.
PcmClip DecodeWav(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    throw ClipError("not a WAV file");
  }
  std::optional<WavFormat> format;
  // `at` never passes the end, because the step below is checked before it is taken; otherwise
  // this unsigned subtraction would wrap.
  for (std::size_t at = 12; bytes.size() - at >= 8;) {
    const std::size_t length = Little(bytes.data() + at + 4, 4);
    const std::span<const std::uint8_t> chunk =
        bytes.subspan(at + 8, std::min(length, bytes.size() - at - 8));
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) format = ReadFormat(chunk);
    if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
      if (!format) throw ClipError("the samples come before their format");
      return Decode(*format, chunk);
    }
    // Chunks are padded to an even length, which the length field leaves out: a chunk of 5 bytes
    // takes 8 + 5 + 1 = 14.
    const std::size_t next = 8 + length + (length & 1u);
    if (next > bytes.size() - at) break;
    at += next;
  }
  throw ClipError("no data chunk");
}

}  // namespace curbside::detail
