/*
 * Encodes a square RGBA image as a PNG in memory: stb passes its output to a callback, which
 * appends it to a string.
 */
#include "tools/icongen/png.h"

#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace icongen {
namespace {

void Append(void* context, void* data, int length) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                             static_cast<std::size_t>(length));
}

}  // namespace

std::string EncodePng(const std::vector<std::uint8_t>& rgba, int size) {
  std::string bytes;
  // Rows must be packed, size * 4 bytes each; stb reports failure as zero.
  if (stbi_write_png_to_func(Append, &bytes, size, size, 4, rgba.data(), size * 4) == 0) {
    throw std::runtime_error("cannot encode a " + std::to_string(size) + " px icon");
  }
  return bytes;
}

}  // namespace icongen
