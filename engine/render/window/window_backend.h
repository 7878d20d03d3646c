// The platform side of drawing: a surface with a GL context, its size, and
// the input events it receives. One implementation per kind of platform
// (sdl_window_backend for desktops; a browser canvas would sit beside it).
#pragma once

#include <cstdint>
#include <optional>

#include "engine/input/input_events.h"
#include "engine/render/gfx/gl_functions.h"
#include "engine/render/window/window_placement.h"

namespace curbside::detail {

class WindowBackend {
 public:
  virtual ~WindowBackend() = default;

  virtual int width() const = 0;  // drawable pixels
  virtual int height() const = 0;
  // False for a hidden surface: frames are drawn offscreen, only for screenshots.
  virtual bool visible() const = 0;
  // Entry points of the surface's GL context, which is current.
  virtual GlLoader glLoader() const = 0;
  // Appends the window, keyboard, mouse and touch events since the last call.
  virtual void PollEvents(InputEvents& events) = 0;
  // Shows the frame drawn into the window's framebuffer, then waits out the
  // frame cap if one applies.
  virtual void Present() = 0;
  // Whether the loop wants its frames capped when vsync cannot pace it
  // (true on the wall clock; a virtual clock runs as fast as it can).
  virtual void SetFrameCap(bool wanted) = 0;
  // Keeps the desktop from blanking the screen while true.
  virtual void SetScreenSaverBlocked(bool blocked) = 0;
  // The picture the desktop shows for the window: width x height RGBA pixels.
  virtual void SetIcon(int width, int height, const std::uint8_t* rgba) = 0;
  // The window's place to keep for the next run; none for a hidden surface.
  virtual std::optional<WindowPlacement> placement() const = 0;
  // Moves, sizes and makes full screen (or not) as a kept placement says,
  // fitted to the displays there are now.
  virtual void Place(const WindowPlacement& placement) = 0;
};

}  // namespace curbside::detail
