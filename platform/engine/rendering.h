// Rendering settings the game may change while it runs: the quality level
// (shadows, their resolution, anti-aliasing and draw distance) and the
// shadow mode of a light.
#pragma once

#include <string>
#include <vector>

namespace curbside {

// Soft shadows filter their edges; a quality level may allow only hard ones
// or none at all, whatever the light asks for.
enum class LightShadows { None, Hard, Soft };

class QualitySettings {
 public:
  // "Low", "Medium", "High": level 0, 1, 2.
  static const std::vector<std::string>& names();
  static int GetQualityLevel();
  // Takes effect from the next frame drawn; an index outside the levels
  // picks the nearest one.
  static void SetQualityLevel(int index);
};

}  // namespace curbside
