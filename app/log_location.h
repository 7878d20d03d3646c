// Where a run keeps its log and the window's place: the --data-dir when one
// is given (tests and scripted runs find everything there), else the state
// directory, into which the log an older build kept in the data directory
// is moved, once.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace curbside::detail {

std::filesystem::path StateDirectoryFor(const CommandLine& line,
                                        const std::filesystem::path& dataDir);

// Moves curbside.log and curbside.log.old from `from` to `to` where `to` has
// none yet. Only regular files are moved, never through a link. Returns a
// line for the log per file moved or left behind.
std::vector<std::string> MoveOldLog(const std::filesystem::path& from,
                                    const std::filesystem::path& to);

}  // namespace curbside::detail
