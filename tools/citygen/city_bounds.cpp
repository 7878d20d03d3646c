#include "tools/citygen/city_bounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/common.hpp>

namespace citygen {

namespace {

using D = Dimensions;

constexpr double kWallThickness = 1.0;
constexpr double kWallHeight = 2.0;
constexpr double kBelowTheBed = 2.0;
// The main camera sees 1200 m; the country reaches further from every area.
constexpr double kCountryReach = 1600.0;
// Hills stand this far out from the areas' outline, their flanks well
// clear of the walls, and about this far apart.
constexpr double kHillsOut = 150.0;
constexpr double kHillSpacing = 120.0;
const glm::dvec4 kHedge{0.22, 0.38, 0.2, 1.0};

// What a cell of the cut-up plane holds.
enum class Cell { Land, Basin, Outside };

struct Plane {
  std::vector<double> xs;
  std::vector<double> zs;
  std::vector<Rect> land;
  Rect basin;

  bool Inside(const Rect& rect, glm::dvec2 point) const {
    return point.x > rect.min.x && point.x < rect.max.x && point.y > rect.min.y &&
           point.y < rect.max.y;
  }
  // Outside the cut lines counts as outside.
  Cell At(std::size_t column, std::size_t row) const {
    if (column + 1 >= xs.size() || row + 1 >= zs.size()) return Cell::Outside;
    const glm::dvec2 centre{(xs[column] + xs[column + 1]) * 0.5, (zs[row] + zs[row + 1]) * 0.5};
    if (std::any_of(land.begin(), land.end(), [&](const Rect& r) { return Inside(r, centre); })) {
      return Cell::Land;
    }
    return Inside(basin, centre) ? Cell::Basin : Cell::Outside;
  }
};

std::vector<double> CutsOf(const std::vector<Rect>& rects, int axis) {
  std::vector<double> cuts;
  for (const Rect& rect : rects) {
    cuts.push_back(rect.min[axis]);
    cuts.push_back(rect.max[axis]);
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  return cuts;
}

Rect AirfieldGround(const City& city) {
  const double west = city.grid.groundHalf();
  const double z = city.grid.StreetAt(city.districts.airfieldStreet);
  return {{west, z - D::kAirfieldDepth * 0.5},
          {west + D::kAirfieldWidth, z + D::kAirfieldDepth * 0.5}};
}

// The basin with its walls on the three sides away from the quay, whose
// wall stands under the ground's edge.
Rect BasinOf(const Harbour& harbour) {
  const glm::dvec2 centre{harbour.bed.center.x, harbour.bed.center.z};
  const glm::dvec2 half{harbour.bed.size.x * 0.5, harbour.bed.size.z * 0.5};
  Rect basin{centre - half, centre + half};
  basin.min.x = harbour.water.center.x - harbour.water.size.x * 0.5;
  return basin;
}

Plane PlaneOf(const Bounds& bounds) {
  Plane plane;
  plane.land = {bounds.areas[0], bounds.areas[1]};
  plane.basin = bounds.areas[2];
  plane.xs = CutsOf(bounds.areas, 0);
  plane.zs = CutsOf(bounds.areas, 1);
  return plane;
}

// A wall on the outer side of a stretch of the land's edge.
Box WallAlong(int axis, double at, double outward, double from, double to) {
  const double across = at + outward * kWallThickness * 0.5;
  const double along = (from + to) * 0.5;
  const double length = to - from;
  Box wall;
  wall.color = kHedge;
  if (axis == 0) {
    wall.center = {across, kWallHeight * 0.5, along};
    wall.size = {kWallThickness, kWallHeight, length};
  } else {
    wall.center = {along, kWallHeight * 0.5, across};
    wall.size = {length, kWallHeight, kWallThickness};
  }
  return wall;
}

// The cells along one cut line, before and after it: `axis` 0 cuts at an x.
class CutLine {
 public:
  CutLine(const Plane& plane, int axis, std::size_t line)
      : plane_(plane), axis_(axis), line_(line) {}

  // The cell on the side given by `side` (-1 before, +1 after) at a step
  // along the line; steps off either end are outside.
  Cell At(double side, std::ptrdiff_t step) const {
    const std::size_t steps = (axis_ == 0 ? plane_.zs : plane_.xs).size();
    if (step < 0 || static_cast<std::size_t>(step) + 1 >= steps) return Cell::Outside;
    if (side < 0.0 && line_ == 0) return Cell::Outside;
    const std::size_t across = side < 0.0 ? line_ - 1 : line_;
    const auto along = static_cast<std::size_t>(step);
    return axis_ == 0 ? plane_.At(across, along) : plane_.At(along, across);
  }
  // Which side of the line the outside lies on where land meets it, else 0.
  double Outward(std::ptrdiff_t step) const {
    const Cell before = At(-1.0, step);
    const Cell after = At(1.0, step);
    if (before == Cell::Land && after == Cell::Outside) return 1.0;
    if (after == Cell::Land && before == Cell::Outside) return -1.0;
    return 0.0;
  }

 private:
  const Plane& plane_;
  int axis_;
  std::size_t line_;
};

// Walls wherever land meets the outside, along each cut line, one wall for
// each run of cells that face the outside on the same side. A wall runs on
// by its thickness where the outside goes on past its end, so that the
// corners close, and never onto land or into the basin.
void AddWalls(const Plane& plane, int axis, std::vector<Box>& walls) {
  const std::vector<double>& lines = axis == 0 ? plane.xs : plane.zs;
  const std::vector<double>& steps = axis == 0 ? plane.zs : plane.xs;
  const auto last = static_cast<std::ptrdiff_t>(steps.size()) - 1;
  for (std::size_t line = 0; line < lines.size(); ++line) {
    const CutLine cut(plane, axis, line);
    std::ptrdiff_t step = 0;
    while (step < last) {
      const double outward = cut.Outward(step);
      std::ptrdiff_t end = step + 1;
      while (end < last && cut.Outward(end) == outward) ++end;
      if (outward != 0.0) {
        const bool openBefore = cut.At(outward, step - 1) == Cell::Outside;
        const bool openAfter = cut.At(outward, end) == Cell::Outside;
        walls.push_back(
            WallAlong(axis, lines[line], outward,
                      steps[static_cast<std::size_t>(step)] - (openBefore ? kWallThickness : 0.0),
                      steps[static_cast<std::size_t>(end)] + (openAfter ? kWallThickness : 0.0)));
      }
      step = end;
    }
  }
}

Rect Outline(const std::vector<Rect>& areas) {
  Rect all = areas.front();
  for (const Rect& area : areas) {
    all.min = glm::min(all.min, area.min);
    all.max = glm::max(all.max, area.max);
  }
  return all;
}

// The country: cells of the plane, widened to the horizon, that hold
// nothing, merged along their rows.
std::vector<Rect> Country(const Bounds& bounds) {
  std::vector<Rect> cut = bounds.areas;
  const Rect all = Outline(bounds.areas);
  cut.push_back({all.min - kCountryReach, all.max + kCountryReach});
  const std::vector<double> xs = CutsOf(cut, 0);
  const std::vector<double> zs = CutsOf(cut, 1);
  const auto empty = [&](std::size_t column, std::size_t row) {
    const glm::dvec2 centre{(xs[column] + xs[column + 1]) * 0.5, (zs[row] + zs[row + 1]) * 0.5};
    return std::none_of(bounds.areas.begin(), bounds.areas.end(), [&](const Rect& r) {
      return centre.x > r.min.x && centre.x < r.max.x && centre.y > r.min.y && centre.y < r.max.y;
    });
  };
  std::vector<Rect> country;
  for (std::size_t row = 0; row + 1 < zs.size(); ++row) {
    std::size_t column = 0;
    while (column + 1 < xs.size()) {
      if (!empty(column, row)) {
        ++column;
        continue;
      }
      const double x0 = xs[column];
      while (column + 1 < xs.size() && empty(column, row)) ++column;
      country.push_back({{x0, zs[row]}, {xs[column], zs[row + 1]}});
    }
  }
  return country;
}

// Low hills in a ring round the areas, a little beyond the walls, so that
// the land does not end in a flat line where the view reaches past them.
std::vector<Box> Hills(const Rect& all) {
  const Rect ring{all.min - kHillsOut, all.max + kHillsOut};
  const glm::dvec2 size = ring.max - ring.min;
  const double perimeter = 2.0 * (size.x + size.y);
  const int hills = static_cast<int>(perimeter / kHillSpacing);
  std::vector<Box> placed;
  for (int k = 0; k < hills; ++k) {
    // Along the ring from its north-west corner, clockwise seen from above.
    double along = perimeter * k / hills;
    glm::dvec2 at = ring.min;
    if (along < size.x) {
      at.x += along;
    } else if ((along -= size.x) < size.y) {
      at = {ring.max.x, ring.min.y + along};
    } else if ((along -= size.y) < size.x) {
      at = {ring.max.x - along, ring.max.y};
    } else {
      at = {ring.min.x, ring.max.y - (along - size.x)};
    }
    const double width = 80.0 + 30.0 * (k % 3);
    const double height = 15.0 + 7.0 * ((k * 7) % 4);
    placed.push_back({{std::round(at.x), 0.0, std::round(at.y)},
                      {width, height * 2.0, width * 0.8},
                      {0.33 + 0.02 * (k % 2), 0.47, 0.3, 1.0}});
  }
  return placed;
}

}  // namespace

Bounds PlanBounds(const City& city) {
  Bounds bounds;
  bounds.areas = {city.ground, AirfieldGround(city), BasinOf(city.harbour)};
  bounds.floor = city.harbour.bed.center.y - city.harbour.bed.size.y * 0.5 - kBelowTheBed;
  const Plane plane = PlaneOf(bounds);
  AddWalls(plane, 0, bounds.walls);
  AddWalls(plane, 1, bounds.walls);
  bounds.country = Country(bounds);
  bounds.hills = Hills(Outline(bounds.areas));
  return bounds;
}

}  // namespace citygen
