// A screenshot as the window checkers read it: RGB, rows from the top.
#pragma once

#include <stb_image.h>

#include <memory>

struct PngPicture {
  int width = 0;
  int height = 0;
  std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels{nullptr, stbi_image_free};

  // False when the file is missing or not a picture.
  bool Read(const char* path) {
    int channels = 0;
    pixels.reset(stbi_load(path, &width, &height, &channels, 3));
    return pixels != nullptr;
  }
  const unsigned char* At(int x, int y) const { return pixels.get() + (y * width + x) * 3; }
};
