// Where the game's assets are when no --assets folder is given: installed
// beside the executable (PREFIX/share/curbside/assets for PREFIX/bin), or
// else the source tree the build was made from.
#pragma once

#include <filesystem>

namespace curbside::detail {

std::filesystem::path DefaultAssetDirectory();

// The installed folder for an executable at `executable`, whether or not it exists.
std::filesystem::path InstalledAssetDirectory(const std::filesystem::path& executable);

}  // namespace curbside::detail
