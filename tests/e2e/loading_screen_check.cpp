// Checks a screenshot of the splash scene: the loading bar and the
// percentage text must be drawn where the scene puts them.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tests/e2e/png_picture.h"

namespace {

// Converts a point in the scene's 1280x720 reference layout (y up) to pixels.
void ToPixels(const PngPicture& picture, float refX, float refY, int& x, int& y) {
  const float scale = std::sqrt((picture.width / 1280.0f) * (picture.height / 720.0f));
  x = static_cast<int>(picture.width / 2.0f + (refX - 640.0f) * scale);
  y = static_cast<int>(picture.height - refY * picture.height / 720.0f);
}

bool Near(const unsigned char* pixel, int r, int g, int b, int tolerance) {
  return std::abs(pixel[0] - r) <= tolerance && std::abs(pixel[1] - g) <= tolerance &&
         std::abs(pixel[2] - b) <= tolerance;
}

int CountBright(const PngPicture& picture, int x0, int y0, int x1, int y1) {
  int bright = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const unsigned char* p = picture.At(x, y);
      if (p[0] > 170 && p[1] > 170 && p[2] > 170) ++bright;
    }
  }
  return bright;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: loading_screen_check SCREENSHOT.png\n");
    return 2;
  }
  PngPicture picture;
  if (!picture.Read(argv[1])) {
    std::fprintf(stderr, "FAIL: cannot read %s\n", argv[1]);
    return 1;
  }
  int failures = 0;
  // The bar: 640 reference pixels wide at 20 % height, empty at the splash, so its background
  // shows.
  int barX = 0;
  int barY = 0;
  ToPixels(picture, 640.0f - 200.0f, 144.0f, barX, barY);
  const unsigned char* bar = picture.At(barX, barY);
  if (!Near(bar, 56, 61, 77, 12)) {
    std::fprintf(stderr, "FAIL: bar background expected at (%d,%d), found %d,%d,%d\n", barX, barY,
                 bar[0], bar[1], bar[2]);
    ++failures;
  }
  // The percentage: light text in a 240x48 box at 12 % height, on the dark screen.
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  ToPixels(picture, 640.0f - 120.0f, 86.4f + 24.0f, left, top);
  ToPixels(picture, 640.0f + 120.0f, 86.4f - 24.0f, right, bottom);
  const int bright = CountBright(picture, left, top, right, bottom);
  const int area = (right - left) * (bottom - top);
  if (bright < 30 || bright > area / 2) {
    std::fprintf(stderr,
                 "FAIL: percentage text expected in (%d,%d)-(%d,%d): %d of %d pixels light\n", left,
                 top, right, bottom, bright, area);
    ++failures;
  }
  const unsigned char* corner = picture.At(5, 5);
  if (!Near(corner, 18, 20, 31, 12)) {
    std::fprintf(stderr, "FAIL: loading-screen background expected in the corner, found %d,%d,%d\n",
                 corner[0], corner[1], corner[2]);
    ++failures;
  }
  std::printf("%d passed, %d failed\n", 3 - failures, failures);
  return failures == 0 ? 0 : 1;
}
