// One step down a mipmap chain on the CPU: each texel of the next level is
// the mean of the 2x2 texels it covers (the last row or column repeated
// where a side is odd), rounded to nearest.
#pragma once

#include <cstdint>
#include <vector>

namespace curbside::detail {

struct MipLevel {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // rows top first, tightly packed
};

// Half the size, at least 1 a side; `channels` bytes a texel.
MipLevel HalveMipLevel(const MipLevel& level, int channels);

}  // namespace curbside::detail
