// The measures of the city's streets, and the layout a run of the
// generator asks for: how many streets a side, and where the districts
// beyond the grid's east edge join it. The defaults are the shipped city;
// larger grids serve the benchmarks.
#pragma once

#include <optional>

namespace citygen {

struct Dimensions {
  static constexpr double kStreetSpacing = 80.0;  // centre line to centre line
  static constexpr double kLaneWidth = 4.0;
  static constexpr double kHalfRoad = kLaneWidth;  // one lane each way
  static constexpr double kCrossingHalf = 9.0;     // crossing square, kerb corners cut back
  static constexpr double kPavementWidth = 3.0;
  static constexpr double kPavementHeight = 0.15;
  static constexpr double kLotSetback = 10.0;      // street centre to the first building
  static constexpr double kReservedWidth = 400.0;  // east of the ground
  // The harbour keeps to the north half of the east side, the airfield,
  // this deep and centred on its street, to the south half.
  static constexpr double kHarbourSouth = -8.0;
  static constexpr double kAirfieldDepth = 240.0;
};

// The street grid, centred on the origin: NS0 (the west) to NS<streets - 1>
// run north-south, EW0 (the north) to EW<streets - 1> east-west.
struct Grid {
  int streets = 6;                   // per direction
  double StreetAt(int index) const;  // x of NS<index>, z of EW<index>
  double groundHalf() const;         // how far the ground reaches each way from the origin
};

struct Districts {
  int harbourStreets = 3;  // EW0 onwards run on to the quay
  int airfieldStreet = 4;  // runs on to the airfield
};

// What a run of the generator asks for.
struct CityOptions {
  int streets = 6;
  int harbourStreets = 3;
  std::optional<int> airfieldStreet;  // the southernmost that fits if not given
};

// Each throws std::invalid_argument, with one line, on options the city
// cannot be built to.
Grid GridOf(const CityOptions& options);
Districts DistrictsOf(const CityOptions& options, const Grid& grid);

}  // namespace citygen
