// The icon files: one PNG a size of the desktop's hicolor theme, named as
// its folders are ("48x48.png").
#pragma once

#include <array>
#include <vector>

#include "tools/common/generated_files.h"

namespace icongen {

inline constexpr std::array<int, 7> kIconSizes = {16, 24, 32, 48, 64, 128, 256};

std::vector<tools::GeneratedFile> GenerateIcons();

}  // namespace icongen
