// Fills the 3D pass's RenderScene from the running scene's components:
// every enabled Camera on an active object is a view (in depth order), the
// brightest enabled Light is the sun, and every enabled MeshRenderer and
// LineRenderer on an active object is drawn (a line as a box per leg). The scene's vectors keep
// their storage from frame to frame, and static items come in the world's stable awake order, so
// that the renderer's merged batches survive from one frame to the next.
#pragma once

#include "engine/render/mesh_library.h"
#include "engine/render/render_scene.h"
#include "engine/render/render_textures.h"
#include "platform/engine/mesh_renderer.h"

namespace curbside::detail {

// aspect: the frame's width over its height. A camera with a target
// texture draws into its target from textures, at the texture's aspect;
// without textures such cameras are left out.
void CollectRenderScene(MeshLibrary& meshes, float aspect, RenderScene& scene,
                        RenderTextures* textures = nullptr);

// The bit of a view's culling mask for a layer; none outside 0 to 31.
std::uint32_t LayerBit(int layer);

// The id of a renderer's mesh in a library, looked up again only when the
// mesh's name or the library changes.
class MeshRendererCache {
 public:
  static MeshId MeshOf(MeshRenderer& renderer, MeshLibrary& meshes);
};

}  // namespace curbside::detail
