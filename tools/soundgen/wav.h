// 16-bit PCM mono WAV files.
#pragma once

#include <string>
#include <vector>

namespace soundgen {

// The bytes of a WAV file holding `samples` (full scale is +-1; anything
// beyond is clamped) at `sampleRate`.
std::string EncodeWav(const std::vector<float>& samples, int sampleRate);

}  // namespace soundgen
