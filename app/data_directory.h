// Where the player's data lives when no --data-dir is given.
#pragma once

#include <filesystem>

namespace curbside::detail {

// $XDG_DATA_HOME/curbside when that is an absolute path, else
// ~/.local/share/curbside.
std::filesystem::path DefaultDataDirectory();

}  // namespace curbside::detail
