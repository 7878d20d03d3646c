#include "engine/audio/wav_clip.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/wav_decoder.h"

namespace curbside::detail {

namespace {

constexpr std::size_t kMaxClipName = 64;
// Far above any clip of the game (the music, the longest, is 350 KB).
constexpr std::uintmax_t kMaxClipBytes = 64u << 20;

}  // namespace

bool IsClipName(const std::string& name) {
  if (name.empty() || name.size() > kMaxClipName) return false;
  // The parameter is an unsigned char because isalnum is undefined for negative values. Dots and
  // slashes fail the test, so "../x" is refused.
  return std::all_of(name.begin(), name.end(),
                     [](unsigned char c) { return std::isalnum(c) != 0 || c == '_' || c == '-'; });
}

namespace {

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
  return DecodeWav(bytes);
}

}  // namespace curbside::detail
