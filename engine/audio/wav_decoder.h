// The platform's WAV decoder (sdl_wav_decoder.cpp on the desktop,
// pcm_wav_decoder.cpp in the browser), behind LoadWavClip and ParseWavClip.
#pragma once

#include <cstdint>
#include <span>

#include "engine/audio/wav_clip.h"

namespace curbside::detail {

// The samples of a WAV file whose chunks are known to fit inside it, as
// 16-bit values. Throws ClipError with a one-line reason.
PcmClip DecodeWav(std::span<const std::uint8_t> bytes);

}  // namespace curbside::detail
