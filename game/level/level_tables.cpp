/*
 * Checks the stored choices against table sizes that the caller passes in.
 */
#include "game/level/level_tables.h"

#include <string>

#include "platform/engine.h"

namespace curbside {

int StoredLevel(int levelCount) {
  const int level = PreferenceStore::GetInt("Level");
  if (level >= 1 && level <= levelCount) return level;
  // An empty table ends up here too and still gets 1, so callers test for emptiness before
  // indexing with level - 1.
  Debug::LogError("Stored \"Level\" " + std::to_string(level) + " is not one of the " +
                  std::to_string(levelCount) + " levels; playing level 1");
  return 1;
}

int StoredVehicle(int vehicleCount) {
  // Comes first because vehicle 0, the fallback below, does not exist in an empty table.
  if (vehicleCount <= 0) {
    Debug::LogError("The level has no vehicle templates");
    return -1;
  }
  const int vehicle = PreferenceStore::GetInt("Vehicle");
  if (vehicle >= 0 && vehicle < vehicleCount) return vehicle;
  Debug::LogError("Stored \"Vehicle\" " + std::to_string(vehicle) + " is not one of the " +
                  std::to_string(vehicleCount) + " vehicles; using vehicle 0");
  return 0;
}

}  // namespace curbside
