// Compares two screenshots of the same view block by block: the mean colour
// of every 40 x 40 block inside a rectangle must agree within a tolerance.
// Block means ignore the odd pixel that an animation or a shadow's edge
// moves, but a missing pavement or building changes a block by far more.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/e2e/png_picture.h"

namespace {

constexpr int kBlock = 40;

// The mean of one channel over a block.
double Mean(const PngPicture& picture, int left, int top, int channel) {
  double sum = 0.0;
  for (int y = top; y < top + kBlock; ++y) {
    for (int x = left; x < left + kBlock; ++x) {
      sum += picture.At(x, y)[channel];
    }
  }
  return sum / (kBlock * kBlock);
}

double BlockDifference(const PngPicture& a, const PngPicture& b, int left, int top) {
  double worst = 0.0;
  for (int channel = 0; channel < 3; ++channel) {
    worst = std::fmax(worst, std::fabs(Mean(a, left, top, channel) - Mean(b, left, top, channel)));
  }
  return worst;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 8) {
    std::fprintf(stderr, "usage: picture_compare A.png B.png LEFT TOP RIGHT BOTTOM TOLERANCE\n");
    return 2;
  }
  PngPicture a;
  PngPicture b;
  if (!a.Read(argv[1]) || !b.Read(argv[2])) {
    std::fprintf(stderr, "FAIL: cannot read %s or %s\n", argv[1], argv[2]);
    return 1;
  }
  if (a.width != b.width || a.height != b.height) {
    std::fprintf(stderr, "FAIL: %dx%d against %dx%d\n", a.width, a.height, b.width, b.height);
    return 1;
  }
  const int left = std::atoi(argv[3]);
  const int top = std::atoi(argv[4]);
  const int right = std::atoi(argv[5]);
  const int bottom = std::atoi(argv[6]);
  const double tolerance = std::atof(argv[7]);
  if (left < 0 || top < 0 || right > a.width || bottom > a.height || left >= right ||
      top >= bottom) {
    std::fprintf(stderr, "FAIL: the rectangle is not inside the %dx%d picture\n", a.width,
                 a.height);
    return 2;
  }
  int differing = 0;
  for (int y = top; y + kBlock <= bottom; y += kBlock) {
    for (int x = left; x + kBlock <= right; x += kBlock) {
      const double difference = BlockDifference(a, b, x, y);
      if (difference > tolerance) {
        std::fprintf(stderr, "FAIL: the block at %d,%d differs by %.0f\n", x, y, difference);
        ++differing;
      }
    }
  }
  return differing == 0 ? 0 : 1;
}
