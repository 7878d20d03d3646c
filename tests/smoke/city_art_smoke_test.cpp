// Level 1 as a player reaches it in a window, through the main menu, the
// showroom and the level list, at each quality level: the chase view shows
// windows on the facades, centre dashes on the road ahead and a sky that
// deepens overhead. A city of plain boxes and bare asphalt under a flat
// clear colour fails all three. The screenshots stay in
// city-art-shots/ for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/scratch_directory.h"
#include "support/screenshot_picture.h"

namespace curbside {
namespace {

using testing::Picture;
using testing::Rgb;

struct Quality {
  const char* name;
  int graphics;  // the stored "Graphics" choice
};

std::string ScriptFor(const Quality& quality) {
  return "set pref FirstTime 1\n"
         "set pref hand 1\n"
         "set pref On 1\n"
         "set pref Graphics " +
         std::to_string(quality.graphics) +
         "\n"
         "seconds 2.5\n"
         "expect scene \"Main Menu\"\n"
         "press /Canvas/Play\n"
         "seconds 2\n"
         "expect scene \"Vehicle Selection\"\n"
         "press /Canvas/Play\n"
         "seconds 2\n"
         "expect scene \"Level Selection\"\n"
         "seconds 0.5\n"
         "press /Canvas/Pages/Page1/Level1\n"
         "press /Canvas/Play\n"
         "seconds 3\n"
         "expect scene \"Game Play\"\n";
}

struct Region {
  int x0, y0, x1, y1;
};

// Strong steps in brightness along a line of pixels, two pixels apart.
int Steps(const std::vector<float>& line) {
  constexpr float kStep = 30.0f;
  int steps = 0;
  for (std::size_t i = 0; i + 2 < line.size(); ++i) {
    if (std::abs(line[i + 2] - line[i]) >= kStep) {
      ++steps;
      i += 2;
    }
  }
  return steps;
}

// The share of the region's rows, or of its columns if more, that cross a
// pattern: four steps or more, as a row of windows or a stack of glass
// bands makes; a plain wall or its edge with the next makes one or two.
float PatternedShare(const Picture& picture, Region r) {
  int rows = 0;
  for (int y = r.y0; y < r.y1; ++y) {
    std::vector<float> line;
    for (int x = r.x0; x < r.x1; ++x) line.push_back(picture.At(x, y).brightness());
    rows += Steps(line) >= 4;
  }
  int columns = 0;
  for (int x = r.x0; x < r.x1; ++x) {
    std::vector<float> line;
    for (int y = r.y0; y < r.y1; ++y) line.push_back(picture.At(x, y).brightness());
    columns += Steps(line) >= 4;
  }
  return std::max(static_cast<float>(rows) / static_cast<float>(r.y1 - r.y0),
                  static_cast<float>(columns) / static_cast<float>(r.x1 - r.x0));
}

// White road paint: brighter and greyer than the sunlit pavement.
bool Paint(Rgb c) {
  return std::min({c.r, c.g, c.b}) >= 225.0f &&
         std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 30.0f;
}

// Runs of rows with paint in them, apart by a few rows without: dashes.
int DashesDown(const Picture& picture, Region r) {
  int dashes = 0;
  int gap = 1000;
  for (int y = r.y0; y < r.y1; ++y) {
    const bool painted = picture.Count(r.x0, y, r.x1, y + 1, Paint) >= 2;
    if (painted && gap >= 3) ++dashes;
    gap = painted ? 0 : gap + 1;
  }
  return dashes;
}

class CityArtThroughMenus : public ::testing::TestWithParam<Quality> {};

TEST_P(CityArtThroughMenus, ChaseViewShowsWindowsOnTheFacadesAndDashesOnTheRoadAhead) {
  const Quality& quality = GetParam();
  const testing::ScratchDirectory data("curbside-city-art");
  const std::filesystem::path shots = testing::ShotDirectory("city-art-shots");
  std::filesystem::create_directories(shots);
  const std::filesystem::path script = data.path() / "through_menus.script";
  std::ofstream(script) << ScriptFor(quality);
  const std::filesystem::path shot = shots / (std::string(quality.name) + ".png");
  std::filesystem::remove(shot);
  const std::string command = std::string("'") + CURBSIDE_BINARY + "' --data-dir '" +
                              (data.path() / "data").string() + "' --script '" + script.string() +
                              "' --screenshot '" + shot.string() + "' > '" +
                              (data.path() / "run.log").string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(data.path() / "run.log").rdbuf();
  const Picture picture = testing::ReadPng(shot);
  ASSERT_EQ(picture.width, 1280);
  ASSERT_EQ(picture.height, 720);

  // The buildings up the street on the left, above the HUD's buttons: an
  // office's glass bands, and a block of flats' rows of windows.
  for (const Region facade : {Region{340, 0, 500, 125}, Region{170, 0, 320, 100}}) {
    EXPECT_GE(PatternedShare(picture, facade), 0.3f)
        << "no windows at " << facade.x0 << "," << facade.y0 << " in " << shot;
  }
  // The road from just ahead of the taxi to the next crossing, left of it.
  EXPECT_GE(DashesDown(picture, {440, 190, 600, 470}), 3) << "no centre dashes in " << shot;
  // Open sky over the street: a deeper blue at the top of the picture than
  // towards the horizon, where a flat clear colour is one shade all over.
  const Rgb overhead = picture.Mean(845, 0, 875, 12);
  const Rgb lower = picture.Mean(845, 78, 875, 90);
  EXPECT_GE((lower.r + lower.g) - (overhead.r + overhead.g), 20.0f) << "a flat sky in " << shot;
  EXPECT_GT(overhead.b, overhead.r + 40.0f) << "the sky is not blue in " << shot;
}

INSTANTIATE_TEST_SUITE_P(Qualities, CityArtThroughMenus,
                         ::testing::Values(Quality{"Low", 0}, Quality{"Medium", 1},
                                           Quality{"High", 2}),
                         [](const ::testing::TestParamInfo<Quality>& tested) {
                           return std::string(tested.param.name);
                         });

}  // namespace
}  // namespace curbside
