// icongen: draws the game's icon in the desktop's hicolor sizes as PNG.
//
//   icongen --out assets/icons
#include "tools/common/generator_cli.h"
#include "tools/icongen/catalogue.h"

int main(int argc, char** argv) {
  return tools::RunGenerator("icongen", argc, argv, icongen::GenerateIcons);
}
