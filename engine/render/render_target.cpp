// Allocation, copy and read-back of the frame's RenderTarget.
#include "engine/render/render_target.h"

#include <algorithm>
#include <string>

#include "engine/render/display.h"

namespace curbside::detail {

RenderTarget::RenderTarget(const GlFunctions& gl) : gl_(gl) {}

// Needs the GL context still current, since Release calls into it, and the GlFunctions that gl_
// refers to must still exist.
RenderTarget::~RenderTarget() {
  Release();
}

// Zero marks a name as not held. Resetting the names and the size makes a second call harmless,
// and makes the next Resize allocate even for the size held before.
void RenderTarget::Release() {
  if (framebuffer_ != 0) gl_.DeleteFramebuffers(1, &framebuffer_);
  if (color_ != 0) gl_.DeleteTextures(1, &color_);
  if (depth_ != 0) gl_.DeleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

void RenderTarget::Resize(int width, int height) {
  if (width == width_ && height == height_ && framebuffer_ != 0) return;
  Release();
  gl_.GenTextures(1, &color_);
  gl_.BindTexture(GL_TEXTURE_2D, color_);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Only level 0 is allocated, and GL's default minifying filter expects mipmaps, so without this
  // the texture would be incomplete when sampled.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.GenRenderbuffers(1, &depth_);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, depth_);
  gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  gl_.GenFramebuffers(1, &framebuffer_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const GLenum status = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER);
  // Release runs before the throw, so a refused size leaves the object empty and a later Resize
  // starts over.
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Release();
    throw DisplayError("cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                       " framebuffer (status " + std::to_string(status) + ")");
  }
  width_ = width;
  height_ = height;
}

// The viewport is separate from the framebuffer binding, and Resize leaves it alone, so call this
// before drawing.
void RenderTarget::Bind() const {
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl_.Viewport(0, 0, width_, height_);
}

// Linear filtering scales the picture when the window's size differs from the target's. Afterwards
// the window's framebuffer stays bound, so drawing into the target again needs Bind.
void RenderTarget::BlitToDefault(int windowWidth, int windowHeight) const {
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gl_.BlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::uint8_t> RenderTarget::ReadPixels() const {
  const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
  std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height_));
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  gl_.ReadBuffer(GL_COLOR_ATTACHMENT0);
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl_.ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<std::uint8_t> topDown(bottomUp.size());
  // GL returns the bottom row first, so rows are mirrored: with a height of 3, row 0 lands in row
  // 2 and row 1 stays.
  for (int row = 0; row < height_; ++row) {
    const auto source = bottomUp.begin() + static_cast<std::ptrdiff_t>(rowBytes) * row;
    const auto target =
        topDown.begin() + static_cast<std::ptrdiff_t>(rowBytes) * (height_ - 1 - row);
    std::copy(source, source + static_cast<std::ptrdiff_t>(rowBytes), target);
  }
  return topDown;
}

}  // namespace curbside::detail
