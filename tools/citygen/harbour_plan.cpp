/*
 * Lays out the harbour east of the city as boxes and rectangles, which the writers turn into
 * layout data and scene objects. PlanHarbour measures from the ground's east edge: roads and quay
 * lie west of it, pier and basin east. AddBasin then adds water, bed and walls to the same
 * Harbour. The city's grid, streets and districts must be filled in beforehand.
 */
#include "tools/citygen/harbour_plan.h"

namespace citygen {

namespace {

using D = Dimensions;

constexpr double kPierLength = 45.0;
constexpr double kSurface = -1.0;
constexpr double kBedTop = -4.0;
constexpr double kWall = 1.0;
const glm::dvec4 kStone{0.55, 0.53, 0.5, 1.0};

// The water is walled in on its other sides above a bed.
void AddBasin(Harbour& harbour, double edge, double waterEast, double northEdge) {
  const glm::dvec2 middle{(edge + waterEast) * 0.5, (northEdge + D::kHarbourSouth) * 0.5};
  const glm::dvec2 extent{waterEast - edge, D::kHarbourSouth - northEdge};
  // Centred at -2.5 and 3 tall, the water spans -4 to -1 and so rests exactly on the bed's top.
  harbour.water = {{middle.x, (kSurface + kBedTop) * 0.5, middle.y},
                   {extent.x, kSurface - kBedTop, extent.y},
                   {0.12, 0.32, 0.5, 1.0}};
  harbour.bed = {{middle.x, kBedTop - 0.5, middle.y},
                 {extent.x + 2.0 * kWall, 1.0, extent.y + 2.0 * kWall},
                 {0.3, 0.27, 0.2, 1.0}};
  // The bottom is -5, level with the bed's underside; the quay wall's top at -1 meets the
  // underside of the ground pieces.
  const double wallBottom = kBedTop - 1.0;
  // The quay wall stands under the ground's edge; the sea walls rise above the water.
  harbour.walls.push_back({{edge - kWall * 0.5, (wallBottom - 1.0) * 0.5, middle.y},
                           {kWall, -1.0 - wallBottom, extent.y + 2.0 * kWall},
                           kStone});
  constexpr double kWallTop = 0.5;
  const double height = kWallTop - wallBottom;
  const double centreY = (kWallTop + wallBottom) * 0.5;
  harbour.walls.push_back({{waterEast + kWall * 0.5, centreY, middle.y},
                           {kWall, height, extent.y + 2.0 * kWall},
                           kStone});
  // As long as the water only, since the quay and east walls run one thickness past it at both
  // ends and close the corners.
  harbour.walls.push_back(
      {{middle.x, centreY, northEdge - kWall * 0.5}, {extent.x, height, kWall}, kStone});
  harbour.walls.push_back(
      {{middle.x, centreY, D::kHarbourSouth + kWall * 0.5}, {extent.x, height, kWall}, kStone});
}

}  // namespace

// The quay road runs north-south a little inside the ground's east edge;
// the streets' ends reach it from the crossings of the eastmost street.
Harbour PlanHarbour(const City& city) {
  const Grid& grid = city.grid;
  const int streets = city.districts.harbourStreets;
  const double edge = grid.groundHalf();
  const double quayRoadWest = edge - 14.0;
  const double quayRoadEast = quayRoadWest + 2.0 * D::kHalfRoad;
  const double north = grid.StreetAt(0) - D::kCrossingHalf;
  const double south = grid.StreetAt(streets - 1) + D::kCrossingHalf;
  Harbour harbour;
  for (int j = 0; j < streets; ++j) {
    const double z = grid.StreetAt(j);
    // Entries from grid.streets on must be the east-west streets in grid order, or names and roads
    // part ways.
    harbour.roads.push_back(
        {"segment",
         "Quay" + city.streets[static_cast<std::size_t>(grid.streets + j)].name,
         {{grid.StreetAt(grid.streets - 1) + D::kCrossingHalf, z - D::kHalfRoad},
          {quayRoadWest, z + D::kHalfRoad}}});
  }
  harbour.roads.push_back({"segment", "Quay", {{quayRoadWest, north}, {quayRoadEast, south}}});
  harbour.roads.push_back({"quay", "QuayEdge", {{quayRoadEast, north}, {edge, south}}});
  // Integer division takes the lower middle street for an even count: 4 streets give index 1.
  const double pierZ = grid.StreetAt((streets - 1) / 2);
  harbour.pier = {{edge + kPierLength * 0.5, -0.3, pierZ},
                  {kPierLength, 0.6, 2.0 * D::kHalfRoad},
                  {0.45, 0.33, 0.22, 1.0}};
  AddBasin(harbour, edge, edge + 100.0, -edge);
  return harbour;
}

}  // namespace citygen
