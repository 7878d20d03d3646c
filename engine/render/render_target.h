// The framebuffer every frame is drawn into: a colour texture and a depth
// buffer (for the scene's meshes). A window copies it to the screen; a
// screenshot reads it back at any time after the frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/gl_functions.h"

namespace curbside::detail {

class RenderTarget {
 public:
  explicit RenderTarget(const GlFunctions& gl);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Reallocates when the size differs. Throws DisplayError if the driver
  // refuses the framebuffer.
  void Resize(int width, int height);
  void Bind() const;
  // Copies the whole target to the window's back buffer.
  void BlitToDefault(int windowWidth, int windowHeight) const;
  // RGBA rows, top row first.
  std::vector<std::uint8_t> ReadPixels() const;

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Release();

  const GlFunctions& gl_;
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace curbside::detail
