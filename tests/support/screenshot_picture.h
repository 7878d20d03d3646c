// Screenshots read back for checks on regions and colours.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/engine.h"

namespace curbside::testing {

struct Rgb {
  float r = 0, g = 0, b = 0;
  float brightness() const { return (r + g + b) / 3.0f; }
};

// An RGB picture, rows from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  Rgb At(int x, int y) const;
  Rgb Mean(int x0, int y0, int x1, int y1) const;
  template <class Test>
  int Count(int x0, int y0, int x1, int y1, Test test) const {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) count += test(At(x, y)) ? 1 : 0;
    }
    return count;
  }
  // Pixels of the part of `area` on the picture whose colour is within
  // `tolerance` (0..255 on each channel) of `colour` (0..1).
  int CountNear(const Rect& area, const glm::vec4& colour, int tolerance) const;
};

// An empty picture when the file cannot be read.
Picture ReadPng(const std::filesystem::path& path);

// Where a test keeps its screenshots for a person to look at: the folder
// named by CURBSIDE_SHOT_DIR, or `fallback` in the temporary folder.
std::filesystem::path ShotDirectory(const std::string& fallback);

}  // namespace curbside::testing
