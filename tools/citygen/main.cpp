// citygen: writes the city of every level.
//
//   citygen --layout assets/city/layout.json --template assets/prefabs/City.json
//
// The city is the same on every run; the layout's freshness test compares
// it byte for byte with the checked-in file.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/citygen/city_plan.h"
#include "tools/citygen/city_writers.h"

namespace {

constexpr const char* kUsage =
    "usage: citygen [--layout FILE] [--template FILE]\n"
    "  --layout FILE    the city's layout data (assets/city/layout.json)\n"
    "  --template FILE  the level scene's city objects (assets/prefabs/City.json)\n";

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file) {
    std::cerr << "citygen: cannot write " << path << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string layoutPath;
  std::string templatePath;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--help") {
      std::cout << kUsage;
      return 0;
    }
    if ((option == "--layout" || option == "--template") && i + 1 < argc) {
      (option == "--layout" ? layoutPath : templatePath) = argv[++i];
      continue;
    }
    std::cerr << "citygen: unknown or incomplete option " << option << "\n" << kUsage;
    return 2;
  }
  if (layoutPath.empty() && templatePath.empty()) {
    std::cerr << "citygen: nothing to write\n" << kUsage;
    return 2;
  }
  const citygen::City city = citygen::GenerateCity();
  if (!layoutPath.empty() && !WriteFile(layoutPath, citygen::LayoutJson(city))) return 2;
  if (!templatePath.empty() && !WriteFile(templatePath, citygen::TemplateJson(city))) return 2;
  return 0;
}
