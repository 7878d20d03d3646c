// The window's place between runs, in STATE_DIR/window.json: a settings file
// of the executable's own, apart from the player's stored preferences.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/render/window/window_placement.h"

namespace curbside::detail {

// None when there is no file yet; a file that cannot be used is one log line.
std::optional<WindowPlacement> ReadWindowSettings(const std::filesystem::path& stateDir);
// Replaces the file whole (written beside it, then renamed), so that a crash
// leaves the old one or the new one; a failure is one log line.
void WriteWindowSettings(const std::filesystem::path& stateDir, const WindowPlacement& placement);

}  // namespace curbside::detail
