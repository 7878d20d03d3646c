/*
 * Loads a PNG into tightly packed 8-bit RGB and measures its colours, so that tests can judge a
 * screenshot by region instead of byte by byte. ReadPng fills the Picture that the measuring
 * methods then index row by row. ShotDirectory picks and creates a folder for the pictures.
 */
#include "support/screenshot_picture.h"

#include <stb_image.h>

#include <algorithm>
#include <cstdlib>

namespace curbside::testing {

// Does no bounds check, so x and y must lie inside the picture.
Rgb Picture::At(int x, int y) const {
  const auto i = static_cast<std::size_t>((y * width + x) * 3);
  return {static_cast<float>(rgb[i]), static_cast<float>(rgb[i + 1]),
          static_cast<float>(rgb[i + 2])};
}

Rgb Picture::Mean(int x0, int y0, int x1, int y1) const {
  Rgb sum;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Rgb c = At(x, y);
      sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
    }
  }
  // x1 and y1 are exclusive, and the rectangle must not be empty, or this divides zero by zero.
  const auto n = static_cast<float>((x1 - x0) * (y1 - y0));
  return {sum.r / n, sum.g / n, sum.b / n};
}

int Picture::CountNear(const Rect& area, const glm::vec4& colour, int tolerance) const {
  const auto near = [&](Rgb c) {
    const float limit = static_cast<float>(tolerance);
    return std::abs(c.r - colour.r * 255.0f) <= limit &&
           std::abs(c.g - colour.g * 255.0f) <= limit && std::abs(c.b - colour.b * 255.0f) <= limit;
  };
  // Clipped to the picture, with fractions cut off: x = 10.6 and width 5 give the bounds 10 and
  // 15.
  return Count(std::max(0, static_cast<int>(area.x)), std::max(0, static_cast<int>(area.y)),
               std::min(width, static_cast<int>(area.x + area.width)),
               std::min(height, static_cast<int>(area.y + area.height)), near);
}

Picture ReadPng(const std::filesystem::path& path) {
  int width = 0;
  int height = 0;
  int channels = 0;
  // Asking for 3 channels makes stb_image convert grey or alpha images, so the size below does not
  // depend on the file's own channel count.
  stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
  if (data == nullptr) return {};
  Picture picture{width, height, std::vector<std::uint8_t>(data, data + width * height * 3)};
  stbi_image_free(data);
  return picture;
}

std::filesystem::path ShotDirectory(const std::string& fallback) {
  const char* dir = std::getenv("CURBSIDE_SHOT_DIR");
  const std::filesystem::path path =
      dir != nullptr ? dir : std::filesystem::temp_directory_path() / fallback;
  std::filesystem::create_directories(path);
  return path;
}

}  // namespace curbside::testing
