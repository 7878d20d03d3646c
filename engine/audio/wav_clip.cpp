#include "engine/audio/wav_clip.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace curbside::detail {

namespace {

constexpr std::size_t kMaxClipName = 64;
// Far above any clip of the game (the music, the longest, is 350 KB).
constexpr std::uintmax_t kMaxClipBytes = 64u << 20;

// SDL's name for a clip's sample format; one alias keeps it to one place.
using SampleFormat = SDL_AudioSpec;

struct WavDeleter {
  void operator()(Uint8* buffer) const { SDL_FreeWAV(buffer); }
};

std::vector<std::int16_t> ToSigned16(const SampleFormat& format, const Uint8* data, Uint32 length) {
  SDL_AudioCVT cvt;
  const int built = SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq,
                                      AUDIO_S16SYS, format.channels, format.freq);
  if (built < 0) throw ClipError(std::string("unsupported sample format: ") + SDL_GetError());
  std::vector<Uint8> bytes(static_cast<std::size_t>(length) * std::max(1, cvt.len_mult));
  std::memcpy(bytes.data(), data, length);
  if (built > 0) {
    cvt.len = static_cast<int>(length);
    cvt.buf = bytes.data();
    if (SDL_ConvertAudio(&cvt) != 0) {
      throw ClipError(std::string("cannot convert the samples: ") + SDL_GetError());
    }
    bytes.resize(static_cast<std::size_t>(cvt.len_cvt));
  } else {
    bytes.resize(length);
  }
  std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
  return samples;
}

}  // namespace

bool IsClipName(const std::string& name) {
  if (name.empty() || name.size() > kMaxClipName) return false;
  return std::all_of(name.begin(), name.end(),
                     [](unsigned char c) { return std::isalnum(c) != 0 || c == '_' || c == '-'; });
}

namespace {

// Takes the stream over: SDL closes it whatever happens.
PcmClip ReadWav(SDL_RWops* stream) {
  SampleFormat format{};
  Uint8* raw = nullptr;
  Uint32 length = 0;
  if (stream == nullptr || SDL_LoadWAV_RW(stream, 1, &format, &raw, &length) == nullptr) {
    throw ClipError(SDL_GetError());
  }
  const std::unique_ptr<Uint8, WavDeleter> data(raw);
  if (format.channels != 1 && format.channels != 2) {
    throw ClipError(std::to_string(format.channels) + " channels (mono or stereo only)");
  }
  // An empty data chunk comes without a buffer at all; nothing is copied from it.
  if (length == 0 || data == nullptr) throw ClipError("no samples");
  PcmClip clip;
  clip.channels = format.channels;
  clip.sampleRate = format.freq;
  clip.samples = ToSigned16(format, data.get(), length);
  if (clip.samples.empty()) throw ClipError("no samples");
  // SDL cuts the data to the file's block size; a block size that disagrees
  // with the channels leaves half a frame, which the audio device refuses.
  if (clip.samples.size() % static_cast<std::size_t>(clip.channels) != 0) {
    throw ClipError("the samples end inside a frame (the block size does not fit " +
                    std::to_string(clip.channels) + " channels)");
  }
  return clip;
}

std::uint32_t Little32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// SDL sets aside as much memory as a chunk claims before it reads it, so a
// file of a few bytes whose data chunk claims 2 GiB would take 2 GiB: the
// chunks up to the samples must each fit in the file. Any other fault is
// left for SDL to name.
void RequireChunksInsideFile(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return;
  }
  for (std::size_t at = 12; bytes.size() - at >= 8;) {
    const std::uint32_t length = Little32(bytes.data() + at + 4);
    const std::size_t left = bytes.size() - at - 8;
    if (length > left) {
      throw ClipError("a chunk claims " + std::to_string(length) + " bytes where the file holds " +
                      std::to_string(left));
    }
    if (std::memcmp(bytes.data() + at, "data", 4) == 0) return;
    const std::size_t next = std::size_t{8} + length + (length & 1u);  // chunks pad to even
    if (next > bytes.size() - at) return;
    at += next;
  }
}

}  // namespace

PcmClip LoadWavClip(const std::filesystem::path& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) throw ClipError("cannot read the file (" + error.message() + ")");
  if (size > kMaxClipBytes) throw ClipError("larger than 64 MiB");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::ifstream file(path, std::ios::binary);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    throw ClipError("cannot read the file");
  }
  return ParseWavClip(bytes);
}

PcmClip ParseWavClip(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > kMaxClipBytes) throw ClipError("larger than 64 MiB");
  RequireChunksInsideFile(bytes);
  return ReadWav(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
}

}  // namespace curbside::detail
