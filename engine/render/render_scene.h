// What the 3D pass draws in a frame, filled by the frame loop from the
// scene's cameras, light and mesh renderers: camera views, one sun, and
// draw items. Plain data; the renderer keeps nothing of it but the static
// items' batches, rebuilt only when the static items change.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gfx/gfx_device.h"
#include "engine/render/mesh_library.h"
#include "platform/engine/rendering.h"

namespace curbside::detail {

enum class ViewClear { ColorAndDepth, DepthOnly, Nothing };

// An offscreen image a view draws into, made by Renderer::MakeRenderTexture;
// `image` can then be drawn on items (or read back).
struct ViewTexture {
  TargetId target;
  ImageId image;
  int width = 0;
  int height = 0;
};

struct RenderView {
  glm::mat4 view{1.0f};        // world to camera (right-handed, looking down -z)
  glm::mat4 projection{1.0f};  // camera to clip space, GL conventions
  // Share of the target covered, from its lower-left corner: x, y, width, height.
  glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
  float depth = 0.0f;  // views draw from the lowest depth up
  ViewClear clear = ViewClear::ColorAndDepth;
  glm::vec4 clearColor{0.45f, 0.62f, 0.85f, 1.0f};
  std::optional<ViewTexture> texture;  // none: the frame itself
  bool shadows = true;                 // receives the sun's shadows
  std::uint32_t cullingMask = ~0u;     // the layers of the items it draws
};

struct SunLight {
  glm::vec3 direction{-0.4f, -1.0f, -0.3f};  // the way the light travels
  glm::vec3 color{1.0f, 0.96f, 0.88f};
  float intensity = 1.0f;
  LightShadows shadows = LightShadows::Soft;
  float shadowStrength = 0.8f;  // share of the sun's light a shadow takes away
  // Hemisphere ambient: surfaces facing up get the sky, facing down the ground.
  glm::vec3 skyColor{0.42f, 0.48f, 0.58f};
  glm::vec3 groundColor{0.22f, 0.2f, 0.18f};
};

struct SceneItem {
  MeshId mesh;
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};  // multiplies the mesh's own colours
  ImageId texture;        // replaces the mesh's textures when set
  bool castShadows = true;
  // Static items never move; they are merged into batches once and drawn
  // with few draws. Moving items are drawn instanced, a draw per mesh.
  bool isStatic = false;
  // The item's layer as a bit of a view's culling mask; 0 for none a view draws.
  std::uint32_t layerBit = 1;

  friend bool operator==(const SceneItem&, const SceneItem&) = default;
};

struct RenderScene {
  std::vector<RenderView> views;
  SunLight sun;
  std::vector<SceneItem> items;
};

}  // namespace curbside::detail
