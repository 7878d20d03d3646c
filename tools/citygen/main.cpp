// citygen: writes the city of every level and what is built on it.
//
//   citygen --out assets [--streets N] [--harbour-streets N] [--airfield-street N]
//
// writes, under the asset folder: city/layout.json, prefabs/City.json,
// prefabs/Taxi0.json .. Taxi5.json, prefabs/Explosion.json, scenes/Game Play.json
// (written by tools/levelgen) and, for the placement-test set,
// scenes/placement-test/Game Play.json. Without options it writes the
// shipped city; the options make larger cities for the benchmarks.
#include <string>
#include <vector>

#include "tools/citygen/airfield.h"
#include "tools/citygen/city_plan.h"
#include "tools/citygen/city_writers.h"
#include "tools/citygen/vehicles.h"
#include "tools/common/generator_cli.h"
#include "tools/levelgen/game_play_scene.h"

namespace {

std::vector<tools::GeneratedFile> GeneratedFiles(const citygen::CityOptions& options) {
  const citygen::City city = citygen::GenerateCity(options);
  std::vector<tools::GeneratedFile> files = {
      {"city/layout.json", citygen::LayoutJson(city)},
      {"prefabs/City.json", citygen::TemplateJson(city)},
      {"scenes/Game Play.json", levelgen::GamePlaySceneJson(city)},
      {"scenes/placement-test/Game Play.json",
       levelgen::GamePlaySceneJson(city, levelgen::VehicleNumbering::FromOne)},
      {"prefabs/Explosion.json", citygen::ExplosionTemplateJson()}};
  for (int k = 0; k < citygen::kVehicles; ++k) {
    files.push_back(
        {"prefabs/Taxi" + std::to_string(k) + ".json", citygen::VehicleTemplateJson(k)});
  }
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  citygen::CityOptions options;
  const std::vector<tools::NumberOption> choices = {
      {"streets", "streets a side (6)", [&options](int n) { options.streets = n; }},
      {"harbour-streets", "the northern east-west streets that run on to the quay (3)",
       [&options](int n) { options.harbourStreets = n; }},
      {"airfield-street",
       "the east-west street that runs on to the airfield (the southernmost that fits)",
       [&options](int n) { options.airfieldStreet = n; }}};
  return tools::RunGenerator(
      "citygen", argc, argv, [&options] { return GeneratedFiles(options); }, choices);
}
