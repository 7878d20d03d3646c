// Where frames go: a window on the desktop, or an offscreen surface for
// screenshots without a display. Both draw the same DrawList with OpenGL.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/input/input_events.h"
#include "engine/ui/draw_list.h"

namespace curbside::detail {

class DisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Display {
 public:
  virtual ~Display() = default;

  // Throw DisplayError with a one-line reason when no GL 3.3 context can be had.
  static std::unique_ptr<Display> OpenWindow(int width, int height, const std::string& title);
  static std::unique_ptr<Display> OpenOffscreen(int width, int height);

  virtual int width() const = 0;  // drawable pixels
  virtual int height() const = 0;
  // Appends this frame's window, keyboard, mouse and touch events.
  virtual void PollEvents(InputEvents& events) = 0;
  // Clears, draws the list and presents.
  virtual void Present(const DrawList& list) = 0;
  // Writes the last presented frame as PNG. Throws DisplayError on failure.
  virtual void SaveScreenshot(const std::string& path) = 0;
  // Keeps the desktop from blanking the screen while true.
  virtual void SetScreenSaverBlocked(bool blocked) = 0;
};

}  // namespace curbside::detail
