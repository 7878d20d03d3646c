// Checks a chase-view screenshot of the yellow taxi: found by its paint in
// the middle of the screen, it must be seen from behind (narrow, with both
// tail lamps) and, with `wheels`, show dark tyres outside the body on both
// sides of its lower half, where the road around is a lighter grey.
//   taxi_view_check SHOT.png behind|wheels
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "tests/e2e/png_picture.h"

namespace {

bool Paint(const unsigned char* p) {
  return p[0] > 190 && p[1] > 140 && p[2] < 90;
}
// Lit or in the taxi's own shadow.
bool Lamp(const unsigned char* p) {
  return p[0] > 60 && p[1] * 4 < p[0] && p[2] * 4 < p[0];
}
bool Tyre(const unsigned char* p) {
  return std::max({p[0], p[1], p[2]}) < 34;
}

struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool empty() const { return right < left; }
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

// The painted body in the middle of the screen, clear of the HUD's corners.
Box FindTaxi(const PngPicture& picture) {
  Box box;
  for (int y = picture.height / 4; y < picture.height * 3 / 4; ++y) {
    for (int x = picture.width / 3; x < picture.width * 2 / 3; ++x) {
      if (!Paint(picture.At(x, y))) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

int CountIn(const PngPicture& picture, int x0, int y0, int x1, int y1,
            bool (*test)(const unsigned char*)) {
  int count = 0;
  for (int y = std::max(0, y0); y < std::min(picture.height, y1); ++y) {
    for (int x = std::max(0, x0); x < std::min(picture.width, x1); ++x) {
      count += test(picture.At(x, y)) ? 1 : 0;
    }
  }
  return count;
}

// The outermost painted pixel of each row, averaged over the lower half.
void BodySides(const PngPicture& picture, const Box& taxi, int& left, int& right) {
  long sumLeft = 0, sumRight = 0, rows = 0;
  for (int y = taxi.top + taxi.height() / 2; y <= taxi.bottom; ++y) {
    int l = -1, r = -1;
    for (int x = taxi.left; x <= taxi.right; ++x) {
      if (!Paint(picture.At(x, y))) continue;
      if (l < 0) l = x;
      r = x;
    }
    if (l < 0) continue;
    sumLeft += l;
    sumRight += r;
    ++rows;
  }
  left = rows ? static_cast<int>(sumLeft / rows) : taxi.left;
  right = rows ? static_cast<int>(sumRight / rows) : taxi.right;
}

// From behind both tail lamps show, far apart across the taxi; from the
// side at most one shows, or the two close together, and the taxi is long.
bool CheckBehind(const PngPicture& picture, const Box& taxi) {
  const double aspect = static_cast<double>(taxi.width()) / taxi.height();
  Box lamps;
  int count = 0;
  // The lamps sit low on the tail, below the sunlit paint when the tail
  // is in the taxi's shadow.
  const int lowest = std::min(picture.height - 1, taxi.bottom + taxi.height() / 3);
  for (int y = taxi.top; y <= lowest; ++y) {
    for (int x = taxi.left; x <= taxi.right; ++x) {
      if (!Lamp(picture.At(x, y))) continue;
      lamps.left = std::min(lamps.left, x);
      lamps.right = std::max(lamps.right, x);
      ++count;
    }
  }
  const double spread = lamps.empty() ? 0.0 : static_cast<double>(lamps.width()) / taxi.width();
  std::printf("taxi %dx%d at (%d, %d), width/height %.2f, %d tail lamp pixels across %.2f of it\n",
              taxi.width(), taxi.height(), taxi.left, taxi.top, aspect, count, spread);
  return aspect < 2.0 && count >= 40 && spread >= 0.35;
}

bool CheckWheels(const PngPicture& picture, const Box& taxi) {
  int left = 0, right = 0;
  BodySides(picture, taxi, left, right);
  const int strip = std::max(6, taxi.width() / 10);
  const int y0 = taxi.top + taxi.height() / 2;
  const int y1 = taxi.bottom + taxi.height() / 8;
  const int tyresLeft = CountIn(picture, left - strip, y0, left, y1, Tyre);
  const int tyresRight = CountIn(picture, right + 1, y0, right + 1 + strip, y1, Tyre);
  std::printf("body sides %d..%d, tyre pixels outside them %d | %d\n", left, right, tyresLeft,
              tyresRight);
  const int least = taxi.height() / 2;
  return tyresLeft >= least && tyresRight >= least;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[2], "behind") != 0 && std::strcmp(argv[2], "wheels") != 0)) {
    std::fprintf(stderr, "usage: taxi_view_check SHOT.png behind|wheels\n");
    return 2;
  }
  PngPicture picture;
  if (!picture.Read(argv[1])) {
    std::fprintf(stderr, "FAIL: cannot read %s\n", argv[1]);
    return 1;
  }
  const Box taxi = FindTaxi(picture);
  if (taxi.empty() || taxi.width() < 40) {
    std::printf("FAIL: no taxi in the middle of %s\n", argv[1]);
    return 1;
  }
  const bool wheels = std::strcmp(argv[2], "wheels") == 0;
  const bool ok = wheels ? CheckWheels(picture, taxi) : CheckBehind(picture, taxi);
  std::printf("%s: %s %s\n", ok ? "PASS" : "FAIL", argv[1], argv[2]);
  return ok ? 0 : 1;
}
