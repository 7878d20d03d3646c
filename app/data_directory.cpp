#include "app/data_directory.h"

#include <cstdlib>

#if __has_include(<pwd.h>)
#include <pwd.h>
#include <unistd.h>
#endif

namespace curbside::detail {
namespace {

namespace fs = std::filesystem;

// A relative value is ignored, as the XDG rules ask: it would name a
// different folder from every working directory.
fs::path AbsoluteEnvironmentPath(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return {};
  fs::path path(value);
  return path.is_absolute() ? path : fs::path();
}

fs::path HomeDirectory() {
  fs::path home = AbsoluteEnvironmentPath("HOME");
#if __has_include(<pwd.h>)
  if (home.empty()) {
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) home = entry->pw_dir;
  }
#endif
  return home.empty() ? fs::temp_directory_path() : home;
}

}  // namespace

fs::path DefaultDataDirectory() {
  const fs::path xdg = AbsoluteEnvironmentPath("XDG_DATA_HOME");
  if (!xdg.empty()) return xdg / "curbside";
  return HomeDirectory() / ".local" / "share" / "curbside";
}

fs::path DefaultStateDirectory() {
  const fs::path xdg = AbsoluteEnvironmentPath("XDG_STATE_HOME");
  if (!xdg.empty()) return xdg / "curbside";
  return HomeDirectory() / ".local" / "state" / "curbside";
}

}  // namespace curbside::detail
