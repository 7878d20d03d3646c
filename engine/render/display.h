// Where frames go: a platform window backend and the renderer that draws
// into it through a GL device. A visible window gets each frame in its own
// framebuffer; a hidden surface (screenshots without a display) draws into
// an offscreen target. Screenshots always draw the frame again offscreen.
#pragma once

#include <memory>
#include <string>

#include "engine/render/gfx/display_error.h"
#include "engine/render/gfx/gfx_device.h"
#include "engine/render/renderer.h"
#include "engine/render/window/window_backend.h"
#include "engine/ui/draw_list.h"

namespace curbside::detail {

class Display {
 public:
  // Throw DisplayError with a one-line reason when no GL 3.3 context can be had.
  static std::unique_ptr<Display> OpenWindow(int width, int height, const std::string& title);
  static std::unique_ptr<Display> OpenOffscreen(int width, int height);

  explicit Display(std::unique_ptr<WindowBackend> window);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  WindowBackend& window() { return *window_; }
  const WindowBackend& window() const { return *window_; }
  Renderer& renderer() { return *renderer_; }

  // Draws the frame (the scene's views, then the UI) and shows it; a
  // minimised window keeps its last frame.
  void Present(const RenderScene& scene, const DrawList& ui);
  void Present(const DrawList& ui);
  // Draws the frame offscreen at the window's size and writes it as PNG.
  // Throws DisplayError when the file cannot be written.
  void SaveScreenshot(const RenderScene& scene, const DrawList& ui, const std::string& path);
  void SaveScreenshot(const DrawList& ui, const std::string& path);

 private:
  // Declared so that the renderer goes before the device and the device
  // before the context of the window.
  std::unique_ptr<WindowBackend> window_;
  std::unique_ptr<GfxDevice> device_;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace curbside::detail
