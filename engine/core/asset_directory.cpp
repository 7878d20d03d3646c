/*
 * Settles the asset folder from the running executable's own path, falling back to the compiled-in
 * CURBSIDE_ASSET_DIR when that path is unreadable or has no installed folder.
 */
#include "engine/core/asset_directory.h"

#include <system_error>

namespace curbside::detail {
namespace {

namespace fs = std::filesystem;

fs::path RunningExecutable() {
  std::error_code error;
  fs::path executable = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : executable;
}

}  // namespace

fs::path InstalledAssetDirectory(const fs::path& executable) {
  // Drops the file name, then its folder: /usr/bin/game leads to /usr/share/curbside/assets.
  return executable.parent_path().parent_path() / "share" / "curbside" / "assets";
}

fs::path DefaultAssetDirectory() {
  // Worked out on the first call and kept for the rest of the run.
  static const fs::path directory = [] {
    const fs::path executable = RunningExecutable();
    std::error_code error;
    if (!executable.empty() && fs::is_directory(InstalledAssetDirectory(executable), error)) {
      return InstalledAssetDirectory(executable);
    }
    return fs::path(CURBSIDE_ASSET_DIR);
  }();
  return directory;
}

}  // namespace curbside::detail
