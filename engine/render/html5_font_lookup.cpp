// Fonts in the browser: there is no fontconfig, so the page's file system
// carries the DejaVu faces (packed with the assets by scripts/web) and a
// name finds one of them.
#include <filesystem>

#include "engine/render/font_lookup.h"

namespace curbside::detail {

namespace {

constexpr const char* kFontFolder = "/fonts/";
constexpr const char* kFamily = "DejaVu Sans";

}  // namespace

std::string FindFontFile(const std::string& name) {
  const std::string family = name.substr(0, name.find(':'));
  if (family != kFamily) {
    throw FontError("no packed font matches \"" + name + "\" (the browser build carries " +
                    kFamily + " only)");
  }
  const bool bold = name.find(":bold") != std::string::npos;
  const std::string file =
      std::string(kFontFolder) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  if (!std::filesystem::exists(file)) throw FontError("the page has no " + file);
  return file;
}

}  // namespace curbside::detail
