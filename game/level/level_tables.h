// Reading the stored level and vehicle against the scene's tables. Through
// the menus both are always in range, but a store edited by hand can hold
// anything; the level then falls back to its first entry with a log line
// instead of reading past a table.
#pragma once

namespace curbside {

// The stored "Level" (from 1) when the scene has that many entries, else 1.
int StoredLevel(int levelCount);

// The stored "Vehicle" (from 0) when the scene has that many templates,
// else 0; -1 when there are no templates at all.
int StoredVehicle(int vehicleCount);

}  // namespace curbside
