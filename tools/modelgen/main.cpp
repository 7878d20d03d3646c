// modelgen: writes the game's models and vehicles.json.
//
//   modelgen --out assets/models
#include "tools/common/generator_cli.h"
#include "tools/modelgen/catalogue.h"

int main(int argc, char** argv) {
  return tools::RunGenerator("modelgen", argc, argv, modelgen::GenerateModels);
}
