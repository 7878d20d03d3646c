/*
 * Decodes an image file into pixels for the window, or logs the reason and leaves the icon alone.
 */
#include "engine/render/window_icon.h"

#include <stb_image.h>

#include <memory>

#include "platform/engine/application.h"

namespace curbside::detail {

void SetWindowIcon(WindowBackend& window, const std::filesystem::path& png) {
  int width = 0;
  int height = 0;
  int channels = 0;
  // The 4 forces RGBA output, as SetIcon expects; channels receives the file's own count.
  const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load(png.c_str(), &width, &height, &channels, 4), stbi_image_free);
  if (!pixels) {
    Debug::LogError("Cannot read the window's icon " + png.string() + ": " + stbi_failure_reason());
    return;
  }
  window.SetIcon(width, height, pixels.get());
}

}  // namespace curbside::detail
