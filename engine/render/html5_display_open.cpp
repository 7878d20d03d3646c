// Where a Display draws in the browser: the page's canvas. There is no
// hidden surface, so a screenshot without one is refused.
#include "engine/render/display.h"
#include "engine/render/window/html5_window_backend.h"

namespace curbside::detail {

namespace {

constexpr const char* kCanvas = "#canvas";

}  // namespace

std::unique_ptr<Display> Display::OpenWindow(int, int, const std::string&) {
  return std::make_unique<Display>(std::make_unique<Html5WindowBackend>(kCanvas));
}

std::unique_ptr<Display> Display::OpenOffscreen(int, int) {
  throw DisplayError("the browser draws on its page only");
}

}  // namespace curbside::detail
