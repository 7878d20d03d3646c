/*
 * Chooses the directory for the log and moves old logs there, reporting each attempt as text
 * because no log is open yet.
 */
#include "app/log_location.h"

#include <system_error>

#include "app/data_directory.h"
#include "engine/store/settings_file.h"

namespace curbside::detail {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLogFiles[] = {"curbside.log", "curbside.log.old"};

// rename() cannot cross file systems ($HOME/.local/state on its own disk).
void MoveFile(const fs::path& from, const fs::path& to, std::error_code& error) {
  fs::rename(from, to, error);
  if (error != std::errc::cross_device_link) return;
  error.clear();
  // The source is removed only after a complete copy, so a failed copy leaves the old log in
  // place.
  if (fs::copy_file(from, to, error)) fs::remove(from, error);
}

}  // namespace

fs::path StateDirectoryFor(const CommandLine& line, const fs::path& dataDir) {
  return line.dataDir ? dataDir : DefaultStateDirectory();
}

std::vector<std::string> MoveOldLog(const fs::path& from, const fs::path& to) {
  std::vector<std::string> lines;
  for (const char* name : kLogFiles) {
    std::error_code error;
    const fs::path old = from / name;
    const fs::path moved = to / name;
    // symlink_status looks at the link itself, so a link is skipped like a missing file. Below,
    // even a dangling link counts as taken and is not replaced.
    if (!fs::is_regular_file(fs::symlink_status(old, error))) continue;
    if (fs::exists(fs::symlink_status(moved, error))) continue;
    // A failure here is not tested: the move then fails too, and its error is the one reported.
    fs::create_directories(to, error);
    MoveFile(old, moved, error);
    lines.push_back(error ? "Cannot move the old log " + PathForLog(old) + " to " +
                                PathForLog(moved) + ": " + error.message()
                          : "Moved the old log " + PathForLog(old) + " to " + PathForLog(moved));
  }
  return lines;
}

}  // namespace curbside::detail
