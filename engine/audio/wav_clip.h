// Sound clips from WAV files, decoded into 16-bit samples (by SDL on the
// desktop, by the engine's own PCM reader in the browser).
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace curbside::detail {

struct PcmClip {
  std::vector<std::int16_t> samples;  // interleaved when stereo
  int channels = 1;                   // 1 or 2
  int sampleRate = 0;
};

class ClipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// True for the names clips go by: 1 to 64 letters, digits, '_' and '-', so
// that a name from a scene file cannot reach outside the sounds folder.
bool IsClipName(const std::string& name);

// Any WAV encoding SDL reads (PCM, float, ADPCM), mono or stereo. Throws
// ClipError with a one-line reason for a missing, broken or unusable file.
PcmClip LoadWavClip(const std::filesystem::path& path);
// The same from a file's bytes. Either refuses a file over 64 MiB, and one
// whose chunks claim more bytes than it holds.
PcmClip ParseWavClip(std::span<const std::uint8_t> bytes);

}  // namespace curbside::detail
