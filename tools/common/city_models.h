// The city's generated models that citygen places by name and modelgen
// builds: buildings by kind and storey count, the paint on the roads and
// the sky. Both generators read the names and measures from here, so that
// a building the city asks for is always one the models folder holds.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace citymodels {

// Flats: rows of windows over a ledge above the ground floor, and a parapet.
// Terraces: low houses under a pitched roof. Offices: bands of glass and
// plant on the roof.
enum class BuildingKind { kFlats, kTerrace, kOffice };

inline constexpr std::array<BuildingKind, 3> kBuildingKinds = {
    BuildingKind::kFlats, BuildingKind::kTerrace, BuildingKind::kOffice};
inline constexpr std::array<int, 13> kStoreyCounts = {2, 3, 4, 5, 6, 7, 8, 10, 12, 14, 16, 18, 20};
inline constexpr double kStoreyHeight = 3.2;     // metres, as the models are drawn
inline constexpr double kModelFootprint = 15.0;  // metres a side, as the models are drawn
inline constexpr int kTerraceMostStoreys = 5;
inline constexpr int kFlatsMostStoreys = 12;  // taller ones are offices
inline constexpr int kOfficeFewestStoreys = 4;

struct BuildingModel {
  BuildingKind kind = BuildingKind::kFlats;
  int storeys = 2;
};

inline bool Builds(BuildingModel model) {
  if (model.kind == BuildingKind::kTerrace) return model.storeys <= kTerraceMostStoreys;
  if (model.kind == BuildingKind::kOffice) return model.storeys >= kOfficeFewestStoreys;
  return model.storeys <= kFlatsMostStoreys;
}

inline const char* KindName(BuildingKind kind) {
  switch (kind) {
    case BuildingKind::kTerrace:
      return "terrace";
    case BuildingKind::kOffice:
      return "office";
    case BuildingKind::kFlats:
      break;
  }
  return "flats";
}

// The mesh name a scene asks for; the file is NAME.glb.
inline std::string ModelName(BuildingModel model) {
  std::string name = "building_";
  name.append(KindName(model.kind)).append("_").append(std::to_string(model.storeys));
  return name;
}

inline std::vector<BuildingModel> BuildingModels() {
  std::vector<BuildingModel> models;
  for (BuildingKind kind : kBuildingKinds) {
    for (int storeys : kStoreyCounts) {
      if (Builds({kind, storeys})) models.push_back({kind, storeys});
    }
  }
  return models;
}

// Centre dashes along one road segment, 1 m long along -z: scaled to the
// segment's length. The paint lies this high over the ground (the road is
// drawn 2 cm thick).
inline constexpr const char* kLaneDashes = "lane_dashes";
inline constexpr int kLaneDashCount = 10;
inline constexpr double kDashWidth = 0.15;
inline constexpr double kPaintTop = 0.035;

// Zebra stripes across one road where it meets a crossing, drawn to size:
// kZebraDepth along the road, kZebraWidth across it.
inline constexpr const char* kZebraCrossing = "zebra_crossing";
inline constexpr double kZebraDepth = 3.0;
inline constexpr double kZebraWidth = 7.2;
inline constexpr int kZebraStripes = 7;

// A dome of sky 1 m in radius over its origin, scaled to the world.
inline constexpr const char* kSkyDome = "sky_dome";

}  // namespace citymodels
