// The city's traffic cars: a saloon, a hatchback and a van, all on the one
// footprint the traffic drives and collides with (4.6 m by 1.9 m, no taller
// than 1.5 m). Each kind is two models the game draws together:
// "<name>_paint.glb", the panels in white for the renderer to tint in the
// car's paint, and "<name>_trim.glb", what keeps its own colour (glass,
// wheels, lamps, bumpers). A car faces -z with its origin on the road at
// the centre of its footprint; the wheels stand on the road.
#pragma once

#include <string>
#include <vector>

#include "tools/modelgen/model.h"

namespace modelgen {

constexpr float kTrafficCarLength = 4.6f;
constexpr float kTrafficCarWidth = 1.9f;
constexpr float kTrafficCarHeight = 1.5f;

struct TrafficCarShape {
  std::string name;     // "traffic_saloon": the files' stem
  float beltHeight;     // top of the lower hull
  float roofHeight;     // top of the roof panel
  float hoodLength;     // nose to the foot of the windscreen
  float windscreenRun;  // how far the windscreen leans back
  float rearWindowRun;  // how far the rear window leans forward
  float deckLength;     // foot of the rear window to the tail
  float wheelRadius;
  float frontOverhang;  // nose to the front axle
  float wheelbase;
  float sideWindowRun;  // glazed length of the cabin's sides from the windscreen (0: all)
};

const std::vector<TrafficCarShape>& TrafficCarShapes();
Model BuildTrafficCarPaint(const TrafficCarShape& shape);
Model BuildTrafficCarTrim(const TrafficCarShape& shape);

}  // namespace modelgen
