// soundgen: synthesises the game's sound clips as 16-bit mono WAV.
//
//   soundgen --out assets/sounds
#include "tools/common/generator_cli.h"
#include "tools/soundgen/catalogue.h"

int main(int argc, char** argv) {
  return tools::RunGenerator("soundgen", argc, argv, soundgen::GenerateSounds);
}
