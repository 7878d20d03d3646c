// Bytes as a WAV clip: every input either gives mono or stereo 16-bit
// samples in whole frames at a rate above zero, as the audio device takes
// them, or is refused with a ClipError.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <span>

#include "engine/audio/wav_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace curbside::detail;
  try {
    const PcmClip clip = ParseWavClip(std::span(data, size));
    const bool usable = !clip.samples.empty() && (clip.channels == 1 || clip.channels == 2) &&
                        clip.samples.size() % static_cast<std::size_t>(clip.channels) == 0 &&
                        clip.sampleRate > 0;
    if (!usable) {
      std::cerr << "wav_clip_fuzzer: a clip of " << clip.samples.size() << " samples, "
                << clip.channels << " channels at " << clip.sampleRate << " Hz was accepted\n";
      std::abort();
    }
  } catch (const ClipError&) {
  }
  return 0;
}
