// Gives a window the game's icon, read from a PNG of the assets.
#pragma once

#include <filesystem>

#include "engine/render/window/window_backend.h"

namespace curbside::detail {

// A file that cannot be read is logged; the window keeps the desktop's
// default icon and the game goes on.
void SetWindowIcon(WindowBackend& window, const std::filesystem::path& png);

}  // namespace curbside::detail
