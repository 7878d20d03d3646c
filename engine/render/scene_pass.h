// The 3D pass: the sun's shadow map, then every camera view, into the
// frame or into render textures. Static items are drawn from their merged
// batches cell by cell; moving items are drawn instanced, one draw per mesh
// part, from one instance buffer uploaded once a frame. Whatever lies
// outside a view's frustum or beyond the quality level's draw distance is
// not drawn. No device object is made in a frame unless the quality level,
// the frame's size or the static items change.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/render/frustum.h"
#include "engine/render/gfx/gfx_device.h"
#include "engine/render/mesh_library.h"
#include "engine/render/quality_levels.h"
#include "engine/render/render_scene.h"
#include "engine/render/static_batches.h"

namespace curbside::detail {

// The light's clip matrix, fitted around the part of a view's frustum that
// shadows reach, and what one map texel measures in the world.
struct ShadowFit {
  glm::mat4 viewProjection{1.0f};
  float texelMetres = 0.0f;
  float depthBias = 0.0f;  // in the map's 0..1 depth
};

ShadowFit FitShadow(const RenderView& view, glm::vec3 sunDirection, float distance, int resolution);

class ScenePass {
 public:
  ScenePass(GfxDevice& device, MeshLibrary& meshes);
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;

  // Draws the scene's views: those of the frame into frame (width x height
  // pixels; skipped when frameHidden), the others into their textures.
  // Returns whether the frame was drawn, and so needs no clear.
  bool Draw(const RenderScene& scene, TargetId frame, int width, int height, bool frameHidden);

 private:
  struct InstanceData {
    glm::mat4 model;
    glm::vec4 tint;
  };
  // Visible moving items of one mesh and texture, in one pass.
  struct Run {
    MeshId mesh;
    ImageId texture;
    int first = 0;  // instance
    int count = 0;
  };
  // Where one pass looks from and what of the scene it draws.
  struct PassPlan {
    std::vector<int> batches;  // visible static batches
    std::vector<Run> runs;
  };
  struct Culling {
    const Frustum& frustum;
    glm::vec3 eye;
    float distance;
    bool castersOnly;
    std::uint32_t cullingMask;
  };

  void PlanPass(const RenderScene& scene, const Culling& culling, PassPlan& plan);
  void EnsureTargets(const QualityLevel& quality, bool shadows, int width, int height);
  void DrawShadowMap(const ShadowFit& fit);
  void DrawView(const RenderScene& scene, const RenderView& view, const PassPlan& plan,
                TargetId target, int width, int height);
  void DrawPlan(const PassPlan& plan, bool castersOnly, ImageId shadowImage);
  // The lit pipeline of the view's shadow mode for an image (white_:
  // untextured), with the view's uniforms.
  void UseLitPipeline(ImageId image);
  PipelineId LitPipeline(int mode, int textured);
  PipelineId DepthPipeline();
  void DestroyIfMade(PipelineId pipeline, ShaderId shader);
  void ClearFrame(TargetId target, int width, int height);

  GfxDevice& device_;
  MeshLibrary& meshes_;
  StaticBatches statics_;
  // By shadow mode (LightShadows), then untextured and textured.
  std::array<std::array<ShaderId, 2>, 3> litShaders_{};
  std::array<std::array<PipelineId, 2>, 3> litPipelines_{};
  ShaderId depthShader_;
  PipelineId depthPipeline_;
  BufferId identityInstance_;
  BufferId instanceBuffer_;
  ImageId white_;
  TargetId shadowMap_;
  int shadowResolution_ = 0;
  TargetId multisampled_;
  glm::ivec3 multisampledSize_{0};  // width, height, samples

  // Frame state, kept for its storage.
  std::vector<InstanceData> instances_;
  std::vector<int> order_;       // views in drawing order
  std::vector<PassPlan> plans_;  // [0] the shadow map, then one per view in order_
  std::vector<std::pair<std::uint64_t, int>> visible_;  // sort key, item
  std::vector<std::pair<float, int>> nearest_;          // distance, static batch
  std::vector<glm::vec4> vectors_;
  std::array<glm::vec4, 5> viewVectors_{};
  std::array<glm::mat4, 2> viewMatrices_{};
  PipelineId current_;   // of the view being drawn
  int viewShadows_ = 0;  // LightShadows of the view being drawn
  LightShadows shadows_ = LightShadows::None;
  ShadowFit fit_;
};

}  // namespace curbside::detail
