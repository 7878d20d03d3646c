// Where the player's data, and the log and the window's place, live when no
// --data-dir is given.
#pragma once

#include <filesystem>

namespace curbside::detail {

// $XDG_DATA_HOME/curbside when that is an absolute path, else
// ~/.local/share/curbside.
std::filesystem::path DefaultDataDirectory();

// $XDG_STATE_HOME/curbside when that is an absolute path, else
// ~/.local/state/curbside: the log and the window's place, which may be lost.
std::filesystem::path DefaultStateDirectory();

}  // namespace curbside::detail
