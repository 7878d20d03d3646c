/*
 * Builds the models one family after another and encodes them in memory, pairing each result with
 * its file name. Writing to disk is left to the caller. An exception from a builder or from
 * EncodeGlb ends the whole run, so no partial list is returned.
 */
#include "tools/modelgen/catalogue.h"

#include "tools/common/city_models.h"
#include "tools/modelgen/buildings.h"
#include "tools/modelgen/gltf_writer.h"
#include "tools/modelgen/passenger.h"
#include "tools/modelgen/pedestrians.h"
#include "tools/modelgen/props.h"
#include "tools/modelgen/sky_dome.h"
#include "tools/modelgen/street_paint.h"
#include "tools/modelgen/traffic_cars.h"
#include "tools/modelgen/vehicles.h"

namespace modelgen {

std::vector<tools::GeneratedFile> GenerateModels() {
  std::vector<tools::GeneratedFile> files;
  // A vehicle yields five files: the whole model, then body, wheel, door and brake lights apart.
  // `shape.file` is used as it stands, while part names get their extension here.
  for (const VehicleShape& shape : VehicleShapes()) {
    files.push_back({shape.file, EncodeGlb(BuildVehicle(shape))});
    for (VehiclePart part :
         {VehiclePart::kBody, VehiclePart::kWheel, VehiclePart::kDoor, VehiclePart::kBrakeLights}) {
      files.push_back({PartName(shape, part) + ".glb", EncodeGlb(BuildVehiclePart(shape, part))});
    }
  }
  // Plain JSON text, so it does not pass through EncodeGlb.
  files.push_back({"vehicles.json", VehiclesJson()});
  for (const PassengerLook& look : PassengerLooks()) {
    files.push_back({look.file, EncodeGlb(BuildPassenger(look))});
  }
  // Paint and trim are separate models, told apart by the suffix on the shape's name.
  for (const TrafficCarShape& shape : TrafficCarShapes()) {
    files.push_back({shape.name + "_paint.glb", EncodeGlb(BuildTrafficCarPaint(shape))});
    files.push_back({shape.name + "_trim.glb", EncodeGlb(BuildTrafficCarTrim(shape))});
  }
  // One file for each pairing of look and part.
  for (const PedestrianLook& look : PedestrianLooks()) {
    for (PedestrianPart part : kPedestrianParts) {
      files.push_back({PedestrianPartFile(look, part), EncodeGlb(BuildPedestrianPart(look, part))});
    }
  }
  files.push_back({"tree.glb", EncodeGlb(BuildTree())});
  files.push_back({"lamp_post.glb", EncodeGlb(BuildLampPost())});
  files.push_back({"marker_pickup.glb", EncodeGlb(BuildMarker(MarkerKind::kPickUp))});
  files.push_back({"marker_dropoff.glb", EncodeGlb(BuildMarker(MarkerKind::kDropOff))});
  // The file name comes from ModelName, which BuildBuilding also gives to the model's node.
  for (const citymodels::BuildingModel& building : citymodels::BuildingModels()) {
    files.push_back({citymodels::ModelName(building) + ".glb", EncodeGlb(BuildBuilding(building))});
  }
  // These names are shared constants from city_models.h; renaming a model there renames its file
  // too.
  files.push_back({std::string(citymodels::kLaneDashes) + ".glb", EncodeGlb(BuildLaneDashes())});
  files.push_back(
      {std::string(citymodels::kZebraCrossing) + ".glb", EncodeGlb(BuildZebraCrossing())});
  files.push_back({std::string(citymodels::kSkyDome) + ".glb", EncodeGlb(BuildSkyDome())});
  return files;
}

}  // namespace modelgen
