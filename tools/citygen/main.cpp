// citygen: writes the city of every level and what is built on it.
//
//   citygen --assets assets
//
// writes, under the asset folder: city/layout.json, prefabs/City.json,
// prefabs/Taxi0.json .. Taxi5.json, prefabs/Explosion.json, scenes/Game Play.json
// and, for the placement-test set, scenes/placement-test/Game Play.json. The output is
// the same on every run; a freshness test compares it byte for byte with
// the checked-in files.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "tools/citygen/airfield.h"
#include "tools/citygen/city_plan.h"
#include "tools/citygen/city_writers.h"
#include "tools/citygen/level_scene.h"
#include "tools/citygen/vehicles.h"

namespace {

constexpr const char* kUsage =
    "usage: citygen --assets DIR\n"
    "  --assets DIR  the asset folder to write the generated files into (assets)\n";

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file) {
    std::cerr << "citygen: cannot write " << path.string() << "\n";
    return false;
  }
  return true;
}

std::vector<std::pair<std::string, std::string>> GeneratedFiles() {
  const citygen::City city = citygen::GenerateCity();
  std::vector<std::pair<std::string, std::string>> files = {
      {"city/layout.json", citygen::LayoutJson(city)},
      {"prefabs/City.json", citygen::TemplateJson(city)},
      {"scenes/Game Play.json", citygen::GamePlaySceneJson(city)},
      {"scenes/placement-test/Game Play.json",
       citygen::GamePlaySceneJson(city, citygen::VehicleNumbering::FromOne)},
      {"prefabs/Explosion.json", citygen::ExplosionTemplateJson()}};
  for (int k = 0; k < citygen::kVehicles; ++k) {
    files.push_back(
        {"prefabs/Taxi" + std::to_string(k) + ".json", citygen::VehicleTemplateJson(k)});
  }
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--help") {
      std::cout << kUsage;
      return 0;
    }
    if (option == "--assets" && i + 1 < argc) {
      assets = argv[++i];
      continue;
    }
    std::cerr << "citygen: unknown or incomplete option " << option << "\n" << kUsage;
    return 2;
  }
  if (assets.empty()) {
    std::cerr << "citygen: nothing to write\n" << kUsage;
    return 2;
  }
  for (const auto& [path, text] : GeneratedFiles()) {
    if (!WriteFile(std::filesystem::path(assets) / path, text)) return 2;
  }
  return 0;
}
