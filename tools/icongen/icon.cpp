/*
 * Draws the icon by asking, for sample points in a unit square with y downwards, which shape
 * covers each one. A sample first gets its background from Tile, then Taxi either paints over it
 * or hands it back. Pixel averages a grid of samples into one RGBA value, and DrawIcon collects
 * the pixels row by row.
 */
#include "tools/icongen/icon.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace icongen {
namespace {

struct Colour {
  float r, g, b, a;
};

constexpr Colour kClear{0, 0, 0, 0};
constexpr Colour kYellow{0.96f, 0.77f, 0.09f, 1};
constexpr Colour kInk{0.12f, 0.12f, 0.13f, 1};
constexpr Colour kGlass{0.60f, 0.82f, 0.94f, 1};
constexpr Colour kWhite{1, 1, 1, 1};

// Samples per pixel along each axis, for smooth edges at 16 px.
constexpr int kSamples = 4;

struct Box {
  float left, top, right, bottom, radius;
};

// Clamping finds the nearest point of the box shrunk by its radius, and the sample must lie within
// the radius of it. In kTile, (0.08, 0.08) clamps to (0.24, 0.24), about 0.23 away and over 0.18,
// so the corner is cut. Each side must be at least twice the radius, or clamp's bounds cross.
bool Inside(const Box& box, float x, float y) {
  const float cx = std::clamp(x, box.left + box.radius, box.right - box.radius);
  const float cy = std::clamp(y, box.top + box.radius, box.bottom - box.radius);
  const bool inRange = x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
  return inRange && std::hypot(x - cx, y - cy) <= box.radius;
}

bool InCircle(float x, float y, float cx, float cy, float radius) {
  return std::hypot(x - cx, y - cy) <= radius;
}

Colour Tile(float x, float y) {
  constexpr Box kTile{0.06f, 0.06f, 0.94f, 0.94f, 0.18f};
  constexpr Box kFace{0.095f, 0.095f, 0.905f, 0.905f, 0.145f};
  if (!Inside(kTile, x, y)) return kClear;
  if (!Inside(kFace, x, y)) return kInk;
  constexpr float kBandTop = 0.72f, kBandBottom = 0.82f, kSquare = 0.05f;
  if (y >= kBandTop && y < kBandBottom) {
    const int column = static_cast<int>(std::floor(x / kSquare));
    const int row = static_cast<int>(std::floor((y - kBandTop) / kSquare));
    // Squares alternate by parity: (0.12, 0.74) is column 2, row 0, so ink; (0.12, 0.78) is row 1,
    // so white.
    return (column + row) % 2 == 0 ? kInk : kWhite;
  }
  return kYellow;
}

Colour Taxi(float x, float y, Colour behind) {
  constexpr Box kSign{0.43f, 0.18f, 0.57f, 0.25f, 0.015f};
  constexpr Box kCabin{0.30f, 0.24f, 0.70f, 0.44f, 0.07f};
  constexpr Box kBody{0.15f, 0.40f, 0.85f, 0.60f, 0.06f};
  constexpr Box kWindow{0.35f, 0.29f, 0.65f, 0.40f, 0.03f};
  constexpr float kWheelY = 0.60f, kWheelRadius = 0.085f, kHubRadius = 0.035f;
  // The first hit wins, so shapes are tested front to back: hub before tyre, wheels before body,
  // window before cabin.
  for (const float wheelX : {0.32f, 0.68f}) {
    if (InCircle(x, y, wheelX, kWheelY, kHubRadius)) return kWhite;
    if (InCircle(x, y, wheelX, kWheelY, kWheelRadius)) return kInk;
  }
  if (Inside(kWindow, x, y)) return kGlass;
  if (Inside(kSign, x, y)) return kWhite;
  if (Inside(kCabin, x, y) || Inside(kBody, x, y)) return kInk;
  return behind;
}

std::uint8_t Byte(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

// The average of the pixel's samples, colours weighted by their cover.
std::array<std::uint8_t, 4> Pixel(int px, int py, int size) {
  Colour sum{0, 0, 0, 0};
  for (int sy = 0; sy < kSamples; ++sy) {
    for (int sx = 0; sx < kSamples; ++sx) {
      const float x = (px + (sx + 0.5f) / kSamples) / size;
      const float y = (py + (sy + 0.5f) / kSamples) / size;
      const Colour tile = Tile(x, y);
      const Colour c = tile.a > 0 ? Taxi(x, y, tile) : tile;
      sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
    }
  }
  if (sum.a == 0) return {0, 0, 0, 0};
  constexpr float kCount = kSamples * kSamples;
  // Dividing by the summed alpha keeps edge colours from darkening: with 8 of 16 samples yellow
  // and 8 clear, the colour stays full yellow and alpha is 0.5, stored as 128.
  return {Byte(sum.r / sum.a), Byte(sum.g / sum.a), Byte(sum.b / sum.a), Byte(sum.a / kCount)};
}

}  // namespace

std::vector<std::uint8_t> DrawIcon(int size) {
  std::vector<std::uint8_t> rgba;
  rgba.reserve(static_cast<std::size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const auto pixel = Pixel(x, y, size);
      rgba.insert(rgba.end(), pixel.begin(), pixel.end());
    }
  }
  return rgba;
}

}  // namespace icongen
