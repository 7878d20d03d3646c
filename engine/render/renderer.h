// Draws a frame through a GfxDevice: the 3D pass of a RenderScene first,
// then the UI on top, into the window or into an offscreen target that can
// be read back. A UI backdrop over the whole screen hides the 3D views of
// the frame, which are then not drawn at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/gfx/gfx_device.h"
#include "engine/render/mesh_library.h"
#include "engine/render/render_scene.h"
#include "engine/render/render_textures.h"
#include "engine/render/scene_pass.h"
#include "engine/render/text_atlas.h"
#include "engine/render/ui_pass.h"
#include "engine/ui/draw_list.h"

namespace curbside::detail {

class Renderer {
 public:
  Renderer(GfxDevice& device, const TextAtlas& atlas);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Into the window's own framebuffer, of width x height pixels.
  void DrawToWindow(const RenderScene& scene, const DrawList& ui, int width, int height);
  void DrawToWindow(const DrawList& ui, int width, int height);
  // Into the offscreen target (made or resized to width x height as needed).
  void DrawOffscreen(const RenderScene& scene, const DrawList& ui, int width, int height);
  void DrawOffscreen(const DrawList& ui, int width, int height);
  // RGBA rows, top row first, of the last offscreen frame.
  std::vector<std::uint8_t> ReadOffscreen();
  // The window's frame as drawn by the last DrawToWindow, before it is presented.
  std::vector<std::uint8_t> ReadWindow(int width, int height);
  int offscreenWidth() const { return offscreenWidth_; }
  int offscreenHeight() const { return offscreenHeight_; }

  // The meshes that draw items name.
  MeshLibrary& meshes() { return meshes_; }
  // The targets of RenderTexture components, which cameras draw into and
  // RawImages show.
  RenderTextures& renderTextures() { return renderTextures_; }
  // A target for a view to draw into, e.g. a map seen from above; its
  // image can be put on draw items.
  ViewTexture MakeRenderTexture(int width, int height);
  void Destroy(const ViewTexture& texture);
  // RGBA rows, top row first.
  std::vector<std::uint8_t> ReadRenderTexture(const ViewTexture& texture);

 private:
  void DrawFrame(TargetId target, const RenderScene& scene, const DrawList& ui, int width,
                 int height);
  void SizeOffscreen(int width, int height);

  GfxDevice& device_;
  MeshLibrary meshes_;
  RenderTextures renderTextures_;
  ScenePass scene_;
  UiPass ui_;
  TargetId offscreen_;
  int offscreenWidth_ = 0;
  int offscreenHeight_ = 0;
};

}  // namespace curbside::detail
