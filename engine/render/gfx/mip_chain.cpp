/*
 * Shrinks an image with a 2x2 box filter, reading the source through a clamped lookup and writing
 * the smaller level in one sequential pass.
 */
#include "engine/render/gfx/mip_chain.h"

#include <algorithm>
#include <cstddef>

namespace curbside::detail {

MipLevel HalveMipLevel(const MipLevel& level, int channels) {
  MipLevel half{std::max(level.width / 2, 1), std::max(level.height / 2, 1), {}};
  half.pixels.resize(static_cast<std::size_t>(half.width) * static_cast<std::size_t>(half.height) *
                     static_cast<std::size_t>(channels));
  // The clamp matters for a side of 1: x = 0 asks for columns 0 and 1, and both read column 0
  // instead of running past the row.
  const auto at = [&](int x, int y, int channel) -> unsigned {
    const std::size_t index = (static_cast<std::size_t>(std::min(y, level.height - 1)) *
                                   static_cast<std::size_t>(level.width) +
                               static_cast<std::size_t>(std::min(x, level.width - 1))) *
                                  static_cast<std::size_t>(channels) +
                              static_cast<std::size_t>(channel);
    return level.pixels[index];
  };
  std::size_t out = 0;
  for (int y = 0; y < half.height; ++y) {
    for (int x = 0; x < half.width; ++x) {
      for (int channel = 0; channel < channels; ++channel) {
        const unsigned sum = at(2 * x, 2 * y, channel) + at(2 * x + 1, 2 * y, channel) +
                             at(2 * x, 2 * y + 1, channel) + at(2 * x + 1, 2 * y + 1, channel);
        // Four bytes sum to at most 1020, so the sum needs more than a byte; adding 2 rounds
        // halves up: 0, 0, 1, 1 gives 1.
        half.pixels[out++] = static_cast<std::uint8_t>((sum + 2) / 4);
      }
    }
  }
  return half;
}

}  // namespace curbside::detail
