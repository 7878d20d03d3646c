// Compares a rectangle of two screenshots of one view, taken before and
// after the city's traffic came by: counts the pixels that stand out from
// a street's grey asphalt and pavements in each, and passes when the later
// picture holds at least GAIN more. "coloured" pixels are paint, clothes
// and skin (grass and leaves, green, never count; nor grey shadows);
// "dark" ones the glass, tyres and dark paint of a car, darker than any
// asphalt of a shadowless view.
// Usage: traffic_picture_check BEFORE AFTER X0 Y0 X1 Y1 coloured|dark GAIN
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kColoured = 40;  // max minus min channel of a coloured pixel
constexpr int kDark = 40;      // brightest channel of a dark pixel

bool StandsOut(const unsigned char* p, bool dark) {
  const int high = std::max({p[0], p[1], p[2]});
  const int low = std::min({p[0], p[1], p[2]});
  if (dark) return high < kDark;
  const bool green = p[1] > p[0] && p[1] > p[2];
  return high - low >= kColoured && !green;
}

// The pixels of the rectangle that stand out, or -1 when the file cannot be read.
int Count(const char* file, int x0, int y0, int x1, int y1, bool dark) {
  int width = 0;
  int height = 0;
  int channels = 0;
  std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels(
      stbi_load(file, &width, &height, &channels, 3), stbi_image_free);
  if (!pixels) return -1;
  int count = 0;
  for (int y = y0; y < std::min(y1, height); ++y) {
    for (int x = x0; x < std::min(x1, width); ++x) {
      if (StandsOut(pixels.get() + (y * width + x) * 3, dark)) ++count;
    }
  }
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 9) {
    std::fprintf(stderr, "usage: %s BEFORE AFTER X0 Y0 X1 Y1 coloured|dark GAIN\n", argv[0]);
    return 2;
  }
  const int x0 = std::atoi(argv[3]);
  const int y0 = std::atoi(argv[4]);
  const int x1 = std::atoi(argv[5]);
  const int y1 = std::atoi(argv[6]);
  const bool dark = std::string(argv[7]) == "dark";
  const int gain = std::atoi(argv[8]);
  const int before = Count(argv[1], x0, y0, x1, y1, dark);
  const int after = Count(argv[2], x0, y0, x1, y1, dark);
  if (before < 0 || after < 0) {
    std::fprintf(stderr, "cannot read %s or %s\n", argv[1], argv[2]);
    return 2;
  }
  const bool pass = after - before >= gain;
  std::printf("[%d,%d]-[%d,%d] %s: %d pixels before, %d after, gain at least %d: %s\n", x0, y0, x1,
              y1, argv[7], before, after, gain, pass ? "ok" : "FAIL");
  return pass ? 0 : 1;
}
