// The log behind Debug::Log: every line goes to stderr, to the log file once
// one is open, and to memory for scenario scripts and tests.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace curbside::detail {

// Log lines go to stderr as they are and, once opened, to DIR/curbside.log
// with their time and level ("2027-01-03 18:46:28.120 [info] ..."), which
// passes to curbside.1.log at 4 MiB. Only a regular file is opened, never
// through a symbolic link and never waiting (a FIFO); anything else is one
// line and the log goes to stderr only.
void OpenLogFile(const std::filesystem::path& dataDir);
void CloseLogFile();

// The last lines logged stay in memory, for scenario scripts and tests; a
// long run keeps no more than these.
inline constexpr std::size_t kKeptLogLines = 10000;
// Lines are counted from 0 as they are logged; the mark is the count so far.
std::size_t LogMark();
struct LogExcerpt {
  std::vector<std::string> lines;  // logged since the mark and still kept, oldest first
  std::size_t dropped = 0;         // logged since the mark but no longer kept
  std::size_t end = 0;             // the mark after the last of them
};
LogExcerpt LoggedSince(std::size_t mark);

}  // namespace curbside::detail
