// The device targets behind RenderTexture components: made when a camera
// first draws into one, made again when its size changes, destroyed once
// its component is gone. Cameras draw into them; RawImages show them.
#pragma once

#include <optional>
#include <vector>

#include "engine/render/gfx/gfx_device.h"
#include "engine/render/render_scene.h"
#include "platform/engine/camera.h"

namespace curbside::detail {

class RenderTextures {
 public:
  // A side that a scene may set but no device takes is held to this.
  static constexpr int kMaxSide = 4096;

  explicit RenderTextures(GfxDevice& device) : device_(device) {}
  ~RenderTextures();
  RenderTextures(const RenderTextures&) = delete;
  RenderTextures& operator=(const RenderTextures&) = delete;

  // The target of the component at its current size (each side 1 to kMaxSide).
  ViewTexture Of(RenderTexture& texture);
  // The image made for the RenderTexture of this serial, or none while no
  // camera drew into it.
  ImageId ImageOf(std::uint64_t serial) const;
  // Destroys the targets whose components are gone.
  void DropOrphans();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Ref<RenderTexture> owner;
    std::uint64_t serial = 0;
    ViewTexture texture;
  };

  GfxDevice& device_;
  std::vector<Entry> entries_;
};

}  // namespace curbside::detail
