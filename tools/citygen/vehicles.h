// The six taxis of the showroom as templates: assets/prefabs/Taxi0.json to
// Taxi5.json, in the order of the stored vehicle numbers.
//
// A taxi's origin is its centre of mass, low in the body; forward is -z and
// the kerb side, where passengers get in, is +x.
#pragma once

#include <array>
#include <string>

#include <glm/vec3.hpp>

namespace citygen {

struct VehicleModel {
  const char* kind;
  double length;  // metres, bumper to bumper
  double width;
  double height;  // road to roof
  double mass;    // kilograms
  double topSpeedKmh;
  double wheelRadius;
};

constexpr int kVehicles = 6;
const std::array<VehicleModel, kVehicles>& Vehicles();

// Measures every template shares, derived from its model.
struct VehicleLayout {
  double restHeight;  // origin above the road, standing on its wheels
  glm::dvec3 boxSize;
  glm::dvec3 boxCenter;
  double axle;  // front and rear axle distance from the origin
  double track;
};
VehicleLayout LayoutOf(const VehicleModel& model);

// The passengers of a parking point stand this far to the right of the
// vehicle on the marker, 1.4 m apart along it.
constexpr double kKerbOffset = 3.5;
constexpr double kPassengerSpacing = 1.4;

std::string VehicleTemplateJson(int index);

}  // namespace citygen
