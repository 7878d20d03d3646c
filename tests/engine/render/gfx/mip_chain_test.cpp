// The CPU mipmap step the GL device uploads instead of asking the driver.
#include "engine/render/gfx/mip_chain.h"

#include <gtest/gtest.h>

namespace curbside::detail {
namespace {

// Halves small hand-made levels with HalveMipLevel and compares size and bytes, one table row for
// each rule.
struct HalvingCase {
  const char* name;
  MipLevel level;
  int channels;
  MipLevel expected;
};

TEST(MipChain, EachTexelIsTheRoundedMeanOfTheTexelsItCovers) {
  // Means round to nearest: 0, 1, 1, 1 give 0.75, so 1, and 0 with 255 gives 127.5, so 128. With
  // four channels, 10 and 30 mix to 20 while 40 and 60 mix to 50. A side of 1 stays 1.
  const HalvingCase cases[] = {
      {"2x2 grey to one, rounded to nearest", {2, 2, {0, 1, 1, 1}}, 1, {1, 1, {1}}},
      {"channels stay apart",
       {2, 1, {10, 20, 30, 40, 30, 40, 50, 60}},
       4,
       {1, 1, {20, 30, 40, 50}}},
      {"rows and columns pair up in place",
       {4, 2, {0, 0, 100, 100, 0, 0, 100, 200}},
       1,
       {2, 1, {0, 125}}},
      {"an odd side repeats its last column", {3, 2, {0, 4, 8, 0, 4, 8}}, 1, {1, 1, {2}}},
      {"a 1x1 level stays 1x1", {1, 1, {7}}, 1, {1, 1, {7}}},
      {"a 1-row level halves its width only", {4, 1, {0, 255, 255, 255}}, 1, {2, 1, {128, 255}}},
  };
  for (const HalvingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const MipLevel half = HalveMipLevel(c.level, c.channels);
    EXPECT_EQ(half.width, c.expected.width);
    EXPECT_EQ(half.height, c.expected.height);
    EXPECT_EQ(half.pixels, c.expected.pixels);
  }
}

}  // namespace
}  // namespace curbside::detail
