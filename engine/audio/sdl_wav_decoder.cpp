// WAV decoding on the desktop: SDL reads every encoding it knows (PCM,
// float, ADPCM) and converts the samples to 16 bits.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "engine/audio/wav_decoder.h"

namespace curbside::detail {

namespace {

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

}  // namespace

PcmClip DecodeWav(std::span<const std::uint8_t> bytes) {
  return ReadWav(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
}

}  // namespace curbside::detail
