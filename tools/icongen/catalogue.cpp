/*
 * Draws the icon afresh for each size in kIconSizes, rather than scaling one picture, and returns
 * the encoded PNGs by name.
 */
#include "tools/icongen/catalogue.h"

#include <string>

#include "tools/icongen/icon.h"
#include "tools/icongen/png.h"

namespace icongen {

std::vector<tools::GeneratedFile> GenerateIcons() {
  std::vector<tools::GeneratedFile> files;
  for (const int size : kIconSizes) {
    const std::string side = std::to_string(size);
    files.push_back({side + "x" + side + ".png", EncodePng(DrawIcon(size), size)});
  }
  return files;
}

}  // namespace icongen
