// Finds the file of an installed font through fontconfig.
#pragma once

#include <string>

#include "engine/render/gfx/display_error.h"

namespace curbside::detail {

// A display cannot be made without its fonts; this says it was the fonts.
class FontError : public DisplayError {
 public:
  using DisplayError::DisplayError;
};

// `name` is a fontconfig name: a family, then properties ("DejaVu Sans",
// "DejaVu Sans:bold"). Throws FontError with one line when no installed
// font of that family matches: fontconfig would otherwise give any font.
std::string FindFontFile(const std::string& name);

}  // namespace curbside::detail
