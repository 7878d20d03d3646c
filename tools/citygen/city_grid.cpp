/*
 * Turns the requested options into a street grid and works out where the harbour and airfield may
 * join it. GridOf comes first: DistrictsOf measures against the grid it returns, and its searches
 * rely on the size limits checked there. A rejected option is reported with the range that would
 * have fitted.
 */
#include "tools/citygen/city_grid.h"

#include <stdexcept>
#include <string>

namespace citygen {

namespace {

using D = Dimensions;

// Fewer streets leave no room for the airfield in the south half; more
// take long to generate and are more than the benchmarks ask for.
constexpr int kMinStreets = 6;
constexpr int kMaxStreets = 32;

// Testing the last harbour street is enough, as z grows with the index: with 6 streets, EW2 at -40
// reaches -31 and fits, EW3 at 40 does not.
bool HarbourFits(const Grid& grid, int streets) {
  return streets >= 1 && grid.StreetAt(streets - 1) + D::kCrossingHalf <= D::kHarbourSouth;
}

bool AirfieldFits(const Grid& grid, int street) {
  const double z = grid.StreetAt(street);
  return street >= 0 && street < grid.streets && z - D::kAirfieldDepth * 0.5 >= 0.0 &&
         z + D::kAirfieldDepth * 0.5 <= grid.groundHalf();
}

std::string Range(int first, int last) {
  return std::to_string(first) + " to " + std::to_string(last);
}

// "EW7 to EW10", or "EW4" alone.
std::string EastWest(int first, int last) {
  const std::string from = "EW" + std::to_string(first);
  return first == last ? from : from + " to EW" + std::to_string(last);
}

}  // namespace

double Grid::StreetAt(int index) const {
  // Taking off half the span centres the streets on the origin: 6 of them run from -200 to 200.
  return -0.5 * D::kStreetSpacing * (streets - 1) + D::kStreetSpacing * index;
}

double Grid::groundHalf() const {
  return StreetAt(streets - 1) + D::kStreetSpacing * 0.5;
}

Grid GridOf(const CityOptions& options) {
  if (options.streets < kMinStreets || options.streets > kMaxStreets) {
    throw std::invalid_argument("a city has " + Range(kMinStreets, kMaxStreets) +
                                " streets a side, not " + std::to_string(options.streets));
  }
  return {options.streets};
}

Districts DistrictsOf(const CityOptions& options, const Grid& grid) {
  int most = 0;
  while (HarbourFits(grid, most + 1)) ++most;
  if (!HarbourFits(grid, options.harbourStreets)) {
    throw std::invalid_argument("the harbour takes " + Range(1, most) +
                                " of the northern streets, not " +
                                std::to_string(options.harbourStreets));
  }
  // The search ends only because a grid of at least kMinStreets has a fit: with 6 streets, EW4 at
  // 120 spans 0 to 240, exactly the ground's edge.
  int south = grid.streets - 1;
  while (!AirfieldFits(grid, south)) --south;
  int north = south;
  while (AirfieldFits(grid, north - 1)) --north;
  const int airfield = options.airfieldStreet.value_or(south);
  if (!AirfieldFits(grid, airfield)) {
    throw std::invalid_argument("the airfield's street is " + EastWest(north, south) + ", not EW" +
                                std::to_string(airfield));
  }
  return {options.harbourStreets, airfield};
}

}  // namespace citygen
