#include "engine/system/url_opener.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/engine/application.h"

#if defined(__unix__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#include <unistd.h>
#define CURBSIDE_OPENS_WITH_XDG 1
#endif

namespace curbside::detail {
namespace {

#ifdef CURBSIDE_OPENS_WITH_XDG
constexpr const char* kOpener = "xdg-open";

// SDL starts xdg-open from a child that does not wait for it, so a missing
// opener would pass as opened: look for it first, as execlp will.
bool OpenerOnPath() {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    const std::filesystem::path candidate =
        std::filesystem::path(folder.empty() ? "." : folder) / kOpener;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return false;
}
#endif

}  // namespace

bool OpenWithDesktop(const std::string& address) {
#ifdef CURBSIDE_OPENS_WITH_XDG
  if (!OpenerOnPath()) {
    Debug::LogError(std::string("Cannot open ") + address + ": no " + kOpener + " on the PATH");
    return false;
  }
#endif
  if (SDL_OpenURL(address.c_str()) != 0) {
    Debug::LogError("Cannot open " + address + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace curbside::detail
