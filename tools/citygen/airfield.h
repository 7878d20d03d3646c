// The airfield district on the south half of the east side, reached by a
// road that carries its street (EW4 in the shipped city) on past the
// city's edge, and the garage doors across the street ahead of the second
// level's spawn point. Their hazards belong to the levels listed in
// kAirfieldLevels; the doors are always there.
#pragma once

#include <string>
#include <vector>

#include "tools/citygen/city_plan.h"
#include "tools/citygen/json_format.h"

namespace citygen {

// Which levels keep each hazard of the airfield.
struct AirfieldLevels {
  std::vector<int> blastZone;   // the parked jet and the fuel apron around it
  std::vector<int> departures;  // End: a passenger at the terminal's gate
  std::vector<int> plane;       // the plane flying its circuit (crashes on the ground)
  std::vector<int> landing;     // Planeland: rolling into the terminal's bay wins the level
};
const AirfieldLevels& kAirfieldLevels();

// The airfield as objects of the city template: ground, road, apron,
// runway, terminal and the hazards, each kept in its own levels.
Json AirfieldObjects(const City& city);

// The garage gate: two door wings that swing open before the vehicle.
Json GarageGateObjects(const City& city);

// assets/prefabs/Explosion.json: a fireball and a burst of debris.
std::string ExplosionTemplateJson();

}  // namespace citygen
