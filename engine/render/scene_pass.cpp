// Planning and drawing of ScenePass.
#include "engine/render/scene_pass.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/scene_shaders.h"

namespace curbside::detail {

namespace {

constexpr glm::vec4 kUncovered{0.07f, 0.08f, 0.10f, 1.0f};  // frame pixels no view covers
// How far towards the sun beyond the shadowed part of the view casters are
// still caught: the height of the tallest thing that may throw a shadow in.
constexpr float kCasterReach = 120.0f;
// Room for 819 instances at the start, at 80 bytes each: a 64-byte matrix and a 16-byte tint.
constexpr std::size_t kInitialInstanceBytes = 64 * 1024;
constexpr float kFarAway = std::numeric_limits<float>::max();

// Locations here must match those in the scene shaders, and offsets those of MeshVertex and
// InstanceData. The lit and the depth pipeline share this layout, so both can draw from the same
// buffers.
VertexLayout SceneLayout(std::size_t instanceStride) {
  VertexLayout layout;
  layout.stride = sizeof(MeshVertex);
  layout.instanceStride = instanceStride;
  layout.attributes = {{0, VertexFormat::Float3, offsetof(MeshVertex, position)},
                       {1, VertexFormat::Float3, offsetof(MeshVertex, normal)},
                       {2, VertexFormat::Float2, offsetof(MeshVertex, uv)},
                       {3, VertexFormat::Float4, offsetof(MeshVertex, color)}};
  for (int column = 0; column < 5; ++column) {
    // Four matrix columns and then the tint, one vec4 each: column 2 goes to location 6 at byte
    // 32, and the tint to location 8 at byte 64. InstanceData must therefore stay tightly packed
    // in this order.
    layout.attributes.push_back({4 + column, VertexFormat::Float4,
                                 static_cast<std::size_t>(column) * sizeof(glm::vec4), true});
  }
  return layout;
}

// The way the light travels, at unit length. A zero direction becomes straight down, since
// dividing by its length would put NaNs into the light and the shadow matrix.
glm::vec3 SunDirection(const SunLight& sun) {
  const float length = glm::length(sun.direction);
  return length > 0.0f ? sun.direction / length : glm::vec3(0.0f, -1.0f, 0.0f);
}

// Clamping the point into the box gives the box's nearest point, so a point inside is at distance
// 0 and a large batch around the eye is never culled by distance.
float DistanceToBox(glm::vec3 point, const Bounds& box) {
  return glm::length(point - glm::clamp(point, box.min, box.max));
}

// Rounds the edges rather than the sizes, so that neighbouring views meet without gap or overlap.
// At a width of 101, the halves (x 0, width 0.5) and (x 0.5, width 0.5) share the edge 51 and
// become 51 and 50 pixels wide. A rect wholly outside the frame collapses to zero size, which
// DrawView skips.
Viewport ViewportOf(const glm::vec4& rect, int width, int height) {
  const auto edge = [](float share, int size) {
    return std::clamp(static_cast<int>(std::lround(share * static_cast<float>(size))), 0, size);
  };
  const int x0 = edge(rect.x, width);
  const int y0 = edge(rect.y, height);
  const int x1 = edge(rect.x + rect.z, width);
  const int y1 = edge(rect.y + rect.w, height);
  return {x0, y0, x1 - x0, y1 - y0};
}

// A view that clears depth alone draws over the colours already there but is not hidden by them;
// one that clears nothing is also depth-tested against what earlier views drew.
PassAction ActionOf(const RenderView& view) {
  PassAction action;
  action.clearColor = view.clear == ViewClear::ColorAndDepth;
  action.color = view.clearColor;
  action.clearDepth = view.clear != ViewClear::Nothing;
  return action;
}

// Corners of the view's frustum cut off at distance, in world space.
std::array<glm::vec3, 8> FrustumSlice(const RenderView& view, float distance) {
  const glm::mat4 inverseProjection = glm::inverse(view.projection);
  const glm::mat4 inverseView = glm::inverse(view.view);
  const auto unproject = [&](float x, float y, float z) {
    const glm::vec4 point = inverseProjection * glm::vec4(x, y, z, 1.0f);
    return glm::vec3(point) / point.w;
  };
  std::array<glm::vec3, 8> corners;
  std::size_t next = 0;
  for (const float y : {-1.0f, 1.0f}) {
    for (const float x : {-1.0f, 1.0f}) {
      // Clip-space z runs from -1 at the near plane to 1 at the far plane, and the view looks down
      // its negative z axis, hence the negated depths below.
      const glm::vec3 nearPoint = unproject(x, y, -1.0f);
      const glm::vec3 farPoint = unproject(x, y, 1.0f);
      const float nearDepth = -nearPoint.z;
      const float farDepth = -farPoint.z;
      // Depth grows linearly along a frustum edge, so a share of the edge is a share of the depth:
      // with near 1, far 101 and distance 51 the cut lies at 0.5. A distance beyond the far plane
      // keeps the whole edge, as does a frustum without depth, which would otherwise divide by
      // zero.
      const float span = farDepth - nearDepth;
      const float share =
          span > 0.0f ? std::clamp((distance - nearDepth) / span, 0.0f, 1.0f) : 1.0f;
      const glm::vec3 cut = nearPoint + (farPoint - nearPoint) * share;
      corners[next++] = glm::vec3(inverseView * glm::vec4(nearPoint, 1.0f));
      corners[next++] = glm::vec3(inverseView * glm::vec4(cut, 1.0f));
    }
  }
  return corners;
}

}  // namespace

// Wraps the slice of the view in a sphere and the sphere in a box aligned with the light. The
// result depends on the resolution too, which must be above zero and the same as that of the map
// drawn with it.
ShadowFit FitShadow(const RenderView& view, glm::vec3 sunDirection, float distance,
                    int resolution) {
  const std::array<glm::vec3, 8> corners = FrustumSlice(view, distance);
  glm::vec3 centre(0.0f);
  for (const glm::vec3& corner : corners) centre += corner / 8.0f;
  float radius = 0.0f;
  for (const glm::vec3& corner : corners) radius = std::max(radius, glm::length(corner - centre));
  // A sphere's box keeps one size however the camera turns, so texels stay
  // put and edges do not crawl; the centre moves in whole texels for the same reason.
  radius = std::max(std::ceil(radius), 1.0f);
  // World size of one map texel: a radius of 64 m on a 2048 map gives 128 / 2048 = 0.0625 m. The
  // lower limit of 1 on the radius keeps this above zero for the divisions that follow.
  const float texel = 2.0f * radius / static_cast<float>(resolution);
  // lookAt needs an up vector that is not parallel to the direction, so a nearly vertical sun
  // takes the z axis instead of y.
  const glm::vec3 up = std::abs(sunDirection.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::mat4 lightView = glm::lookAt(glm::vec3(0.0f), sunDirection, up);
  glm::vec3 centreInLight(lightView * glm::vec4(centre, 1.0f));
  // Floor, not truncation, keeps the steps even across zero: with a texel of 0.0625, 10.10 becomes
  // 10.0625 and -0.01 becomes -0.0625.
  centreInLight.x = std::floor(centreInLight.x / texel) * texel;
  centreInLight.y = std::floor(centreInLight.y / texel) * texel;
  // Light space looks down negative z, so larger z is nearer the sun. The near plane is moved out
  // by the caster reach, which makes the depth range 2 * radius + kCasterReach, the divisor of the
  // bias below.
  const glm::mat4 projection =
      glm::ortho(centreInLight.x - radius, centreInLight.x + radius, centreInLight.y - radius,
                 centreInLight.y + radius, -(centreInLight.z + radius + kCasterReach),
                 -(centreInLight.z - radius));
  // A texel's width of depth, in the map's 0..1 depth range.
  const float depthBias = texel / (2.0f * radius + kCasterReach);
  return {projection * lightView, texel, depthBias};
}

ScenePass::ScenePass(GfxDevice& device, MeshLibrary& meshes)
    : device_(device), meshes_(meshes), statics_(device) {
  // Static batches are drawn with this one instance, so their vertices must already hold world
  // positions and final colours.
  const InstanceData identity{glm::mat4(1.0f), glm::vec4(1.0f)};
  identityInstance_ = device_.MakeBuffer({BufferUsage::Immutable, sizeof identity, &identity});
  instanceBuffer_ = device_.MakeBuffer({BufferUsage::Stream, kInitialInstanceBytes, nullptr});
  const std::uint8_t white[] = {255, 255, 255, 255};
  white_ = device_.MakeImage({1, 1, PixelFormat::RGBA8, white});
}

// The two targets may be absent and pipelines are made on demand, so those are checked; the
// constructor made the rest. The device must outlive this object.
ScenePass::~ScenePass() {
  if (shadowMap_.valid()) device_.Destroy(shadowMap_);
  if (multisampled_.valid()) device_.Destroy(multisampled_);
  device_.Destroy(white_);
  device_.Destroy(instanceBuffer_);
  device_.Destroy(identityInstance_);
  DestroyIfMade(depthPipeline_, depthShader_);
  for (std::size_t mode = 0; mode < litPipelines_.size(); ++mode) {
    for (std::size_t textured = 0; textured < 2; ++textured) {
      DestroyIfMade(litPipelines_[mode][textured], litShaders_[mode][textured]);
    }
  }
}

void ScenePass::DestroyIfMade(PipelineId pipeline, ShaderId shader) {
  if (pipeline.valid()) device_.Destroy(pipeline);
  if (shader.valid()) device_.Destroy(shader);
}

// Compiled on first use: the menus draw no scene, and a quality level uses
// one shadow mode of the three.
PipelineId ScenePass::LitPipeline(int mode, int textured) {
  // References into the arrays, so that the assignments below fill the cache. Mode must be 0 to 2
  // and textured 0 or 1.
  PipelineId& pipeline =
      litPipelines_[static_cast<std::size_t>(mode)][static_cast<std::size_t>(textured)];
  if (pipeline.valid()) return pipeline;
  // Put in front of the fragment source to choose its variant: mode 2 with a texture gives
  // "#define SHADOWS 2" and "#define TEXTURED" on lines of their own.
  const std::string defines = "#define SHADOWS " + std::to_string(mode) + "\n" +
                              (textured == 1 ? "#define TEXTURED\n" : "");
  const std::string fragment = defines + kSceneFragmentShader;
  ShaderId& shader =
      litShaders_[static_cast<std::size_t>(mode)][static_cast<std::size_t>(textured)];
  // The order of these names is a contract: the vectors match viewVectors_, the matrices
  // viewMatrices_, and the images the pair bound in DrawPlan. Change both sides together.
  shader = device_.MakeShader(
      {"scene lit, shadows " + std::to_string(mode) + (textured == 1 ? ", textured" : ""),
       kSceneVertexShader,
       fragment.c_str(),
       {"uSunDirection", "uSunColor", "uSkyColor", "uGroundColor", "uShadow"},
       {"uBaseColor", "uShadowMap"},
       {"uViewProjection", "uShadowMatrix"}});
  pipeline = device_.MakePipeline(
      {shader, SceneLayout(sizeof(InstanceData)), BlendMode::Opaque, true, CullMode::Back, true});
  return pipeline;
}

PipelineId ScenePass::DepthPipeline() {
  if (depthPipeline_.valid()) return depthPipeline_;
  depthShader_ = device_.MakeShader(
      {"scene depth", kDepthVertexShader, kDepthFragmentShader, {}, {}, {"uViewProjection"}});
  // No face culling here, unlike the lit pipeline, so that a surface casts its shadow whichever
  // side the sun is on.
  depthPipeline_ = device_.MakePipeline({depthShader_, SceneLayout(sizeof(InstanceData)),
                                         BlendMode::Opaque, true, CullMode::None, false});
  return depthPipeline_;
}

// Works in stages: order the views, bring batches and targets up to date, plan the passes, upload
// their instances together, then draw the shadow map and the views. The plans hold indices into
// the static batches and the instance array, so neither may change between planning and drawing.
bool ScenePass::Draw(const RenderScene& scene, TargetId frame, int width, int height,
                     bool frameHidden) {
  order_.clear();
  for (std::size_t i = 0; i < scene.views.size(); ++i) {
    if (!frameHidden || scene.views[i].texture) order_.push_back(static_cast<int>(i));
  }
  if (order_.empty()) return false;
  // Textures first, so that the frame's views can show them; views of equal
  // depth keep their order.
  std::sort(order_.begin(), order_.end(), [&](int a, int b) {
    const RenderView& first = scene.views[static_cast<std::size_t>(a)];
    const RenderView& second = scene.views[static_cast<std::size_t>(b)];
    if (first.texture.has_value() != second.texture.has_value()) return first.texture.has_value();
    if (first.depth != second.depth) return first.depth < second.depth;
    // std::sort is not stable, so the scene's order has to break the tie.
    return a < b;
  });
  const auto viewAt = [&](int index) -> const RenderView& {
    return scene.views[static_cast<std::size_t>(index)];
  };
  const QualityLevel& quality = CurrentQualityLevel();
  statics_.Update(meshes_, scene.items);

  // The shadow map is fitted to the first view of the frame that shows shadows.
  const RenderView* shadowed = nullptr;
  bool drawsFrame = false;
  for (const int index : order_) {
    const RenderView& view = viewAt(index);
    drawsFrame = drawsFrame || !view.texture;
    // Takes the first view with shadows, but lets a frame view replace a texture view, as textures
    // come first in the order. The other views with shadows sample the same map and are fully lit
    // where they reach outside it.
    if (view.shadows && (shadowed == nullptr || (shadowed->texture && !view.texture))) {
      shadowed = &view;
    }
  }
  shadows_ =
      shadowed != nullptr ? EffectiveShadows(scene.sun.shadows, quality) : LightShadows::None;
  // A width of 0 when no view draws into the frame makes EnsureTargets release the multisampled
  // target.
  EnsureTargets(quality, shadows_ != LightShadows::None, drawsFrame ? width : 0, height);

  instances_.clear();
  plans_.resize(order_.size() + 1);
  // Cleared by hand because PlanPass, which clears a plan itself, does not run for the shadow map
  // when there are no shadows.
  plans_[0].batches.clear();
  plans_[0].runs.clear();
  if (shadows_ != LightShadows::None) {
    fit_ = FitShadow(*shadowed, SunDirection(scene.sun), quality.shadowDistance,
                     quality.shadowResolution);
    // A named object, because Culling keeps a reference to the frustum.
    const Frustum light(fit_.viewProjection);
    PlanPass(scene, {light, glm::vec3(0.0f), kFarAway, true, ~0u}, plans_[0]);
  }
  for (std::size_t k = 0; k < order_.size(); ++k) {
    const RenderView& view = viewAt(order_[k]);
    const Frustum frustum(view.projection * view.view);
    // The fourth column of the inverse view matrix is the camera's position in the world.
    const glm::vec3 eye(glm::inverse(view.view)[3]);
    PlanPass(scene, {frustum, eye, quality.drawDistance, false, view.cullingMask}, plans_[k + 1]);
  }
  if (!instances_.empty()) {
    device_.UpdateBuffer(instanceBuffer_, instances_.data(),
                         instances_.size() * sizeof(InstanceData));
  }
  if (shadows_ != LightShadows::None) DrawShadowMap(fit_);

  const TargetId frameTarget = multisampled_.valid() ? multisampled_ : frame;
  bool drewFrame = false;
  for (std::size_t k = 0; k < order_.size(); ++k) {
    const RenderView& view = viewAt(order_[k]);
    if (view.texture) {
      DrawView(scene, view, plans_[k + 1], view.texture->target, view.texture->width,
               view.texture->height);
      continue;
    }
    // The first frame view must leave no pixel with old contents. A view of the left half, or one
    // that clears depth alone, does not see to that itself, so the whole frame is cleared before
    // it; later views draw on top.
    if (!drewFrame &&
        (view.rect != glm::vec4(0, 0, 1, 1) || view.clear != ViewClear::ColorAndDepth)) {
      ClearFrame(frameTarget, width, height);
    }
    drewFrame = true;
    DrawView(scene, view, plans_[k + 1], frameTarget, width, height);
  }
  // Resolved once, after the last view, since the frame's views share the multisampled target.
  if (drewFrame && multisampled_.valid()) device_.ResolveTarget(multisampled_, frame);
  return drewFrame;
}

// Remakes a target when its size or sample count differs from what is wanted and frees it when
// unused. Going from 4 samples to 2 at the same size makes a new one.
void ScenePass::EnsureTargets(const QualityLevel& quality, bool shadows, int width, int height) {
  if (shadows && (!shadowMap_.valid() || shadowResolution_ != quality.shadowResolution)) {
    if (shadowMap_.valid()) device_.Destroy(shadowMap_);
    shadowMap_ = {};  // stays empty if the new map is refused
    shadowMap_ = device_.MakeTarget(
        {quality.shadowResolution, quality.shadowResolution, TargetKind::ShadowMap});
    shadowResolution_ = quality.shadowResolution;
  } else if (!shadows && shadowMap_.valid()) {
    device_.Destroy(shadowMap_);
    shadowMap_ = {};
  }
  const int samples = EffectiveSamples(quality, device_.softwareRenderer());
  const glm::ivec3 wanted(width, height, samples);
  const bool multisample = samples > 1 && width > 0 && height > 0;
  if (multisampled_.valid() && (!multisample || wanted != multisampledSize_)) {
    device_.Destroy(multisampled_);
    multisampled_ = {};
  }
  if (multisample && !multisampled_.valid()) {
    multisampled_ = device_.MakeTarget({width, height, TargetKind::Color, samples});
    multisampledSize_ = wanted;
  }
}

// Culls the scene for one pass and appends its moving items to instances_, which the passes share;
// Draw must have emptied it at the start of the frame.
void ScenePass::PlanPass(const RenderScene& scene, const Culling& culling, PassPlan& plan) {
  plan.batches.clear();
  plan.runs.clear();
  const std::vector<StaticBatch>& batches = statics_.batches();
  nearest_.clear();
  for (std::size_t i = 0; i < batches.size(); ++i) {
    const StaticBatch& batch = batches[i];
    if (culling.castersOnly && batch.casters == 0) continue;
    // A layer bit of 0 fails this for any mask, even the shadow pass's mask of all ones.
    if ((batch.layerBit & culling.cullingMask) == 0) continue;
    if (!culling.frustum.Sees(batch.bounds)) continue;
    const float distance = DistanceToBox(culling.eye, batch.bounds);
    if (distance > culling.distance) continue;
    nearest_.emplace_back(distance, static_cast<int>(i));
  }
  // Nearest first, so that the depth test spares the shading of what they hide.
  std::sort(nearest_.begin(), nearest_.end());
  for (const auto& [distance, index] : nearest_) plan.batches.push_back(index);
  visible_.clear();
  for (std::size_t i = 0; i < scene.items.size(); ++i) {
    const SceneItem& item = scene.items[i];
    // Static items are already in the batches and would be drawn twice. The pass is opaque, so an
    // alpha of 0 hides an item while 0.5 draws it solid.
    if (item.isStatic || item.color.a <= 0.0f || (culling.castersOnly && !item.castShadows) ||
        (item.layerBit & culling.cullingMask) == 0) {
      continue;
    }
    const DeviceMesh* mesh = meshes_.Find(item.mesh);
    if (mesh == nullptr) continue;
    const Bounds bounds = TransformBounds(mesh->bounds, item.model);
    if (!culling.frustum.Sees(bounds)) continue;
    if (DistanceToBox(culling.eye, bounds) > culling.distance) continue;
    // Mesh in the upper half, texture in the lower, so sorting brings together items that can
    // share a draw. Mesh 3 with texture 7 gives 0x0000000300000007; the texture id must fit in 32
    // bits or it would disturb the mesh's half.
    const std::uint64_t key = (std::uint64_t{item.mesh.value} << 32) | item.texture.value;
    visible_.emplace_back(key, static_cast<int>(i));
  }
  std::sort(visible_.begin(), visible_.end());
  for (std::size_t i = 0; i < visible_.size(); ++i) {
    const SceneItem& item = scene.items[static_cast<std::size_t>(visible_[i].second)];
    // A new key starts a run at the next free instance. With 10 instances from earlier passes,
    // keys A, A, B give A first 10, count 2 and B first 12, count 1.
    if (i == 0 || visible_[i].first != visible_[i - 1].first) {
      plan.runs.push_back({item.mesh, item.texture, static_cast<int>(instances_.size()), 0});
    }
    instances_.push_back({item.model, item.color});
    ++plan.runs.back().count;
  }
}

void ScenePass::DrawShadowMap(const ShadowFit& fit) {
  PassAction action;
  action.clearColor = false;
  action.clearDepth = true;
  device_.BeginPass({shadowMap_, shadowResolution_, shadowResolution_, action, {}});
  device_.ApplyPipeline(DepthPipeline());
  const glm::mat4 matrices[] = {fit.viewProjection};
  device_.ApplyUniforms({}, matrices);
  DrawPlan(plans_[0], true, {});
  device_.EndPass();
}

void ScenePass::ClearFrame(TargetId target, int width, int height) {
  PassAction action;
  action.color = kUncovered;
  action.clearDepth = true;
  device_.BeginPass({target, width, height, action, {}});
  device_.EndPass();
}

void ScenePass::DrawView(const RenderScene& scene, const RenderView& view, const PassPlan& plan,
                         TargetId target, int width, int height) {
  const Viewport viewport = ViewportOf(view.rect, width, height);
  if (viewport.width <= 0 || viewport.height <= 0) return;
  device_.BeginPass({target, width, height, ActionOf(view), viewport});
  const SunLight& sun = scene.sun;
  const bool shadowed = view.shadows && shadows_ != LightShadows::None;
  // In mode 0 the shader's lit share is a constant 1, so the values of fit_ passed below, perhaps
  // from an earlier frame, have no effect on the image.
  viewShadows_ = shadowed ? static_cast<int>(shadows_) : 0;
  const float texel = shadowed ? 1.0f / static_cast<float>(shadowResolution_) : 0.0f;
  // The sun's direction is negated because the shader takes its dot product with the normal and
  // needs the vector towards the sun. The normal offset is one and a half texels in metres, while
  // the last value is a texel in map coordinates, 1/2048 for a 2048 map.
  viewVectors_ = {
      glm::vec4(-SunDirection(sun), 0.0f), glm::vec4(sun.color * sun.intensity, 1.0f),
      glm::vec4(sun.skyColor, 1.0f), glm::vec4(sun.groundColor, 1.0f),
      glm::vec4(0.0f, fit_.texelMetres * 1.5f, std::clamp(sun.shadowStrength, 0.0f, 1.0f), texel)};
  // Clip space to the map's 0..1, a little nearer the light than the surface.
  const glm::mat4 toMap =
      glm::translate(glm::mat4(1.0f), glm::vec3(0.5f, 0.5f, 0.5f - fit_.depthBias)) *
      glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
  viewMatrices_ = {view.projection * view.view, toMap * fit_.viewProjection};
  // Forces the first draw to apply its pipeline and with it this view's uniforms. Otherwise a view
  // starting with the pipeline the last one ended on would be drawn with the old matrices.
  current_ = {};
  DrawPlan(plan, false, shadowed ? device_.TargetImage(shadowMap_) : ImageId{});
  device_.EndPass();
}

void ScenePass::UseLitPipeline(ImageId image) {
  const PipelineId wanted = LitPipeline(viewShadows_, image == white_ ? 0 : 1);
  if (wanted == current_) return;
  current_ = wanted;
  device_.ApplyPipeline(wanted);
  // Sent after each switch, because the variants are separate shaders and each needs the view's
  // values.
  device_.ApplyUniforms(viewVectors_, viewMatrices_);
}

// For casters the caller must have applied the depth pipeline and its uniforms already; otherwise
// they are applied here as the images require.
void ScenePass::DrawPlan(const PassPlan& plan, bool castersOnly, ImageId shadowImage) {
  const std::vector<StaticBatch>& batches = statics_.batches();
  for (const int index : plan.batches) {
    const StaticBatch& batch = batches[static_cast<std::size_t>(index)];
    const ImageId image = batch.image.valid() ? batch.image : white_;
    if (!castersOnly) UseLitPipeline(image);
    device_.ApplyBindings({statics_.buffer(), {image, shadowImage}, identityInstance_, 0});
    // The casters must come first in a batch's vertex range, as the shadow pass draws just that
    // leading part.
    device_.Draw(batch.first, castersOnly ? batch.casters : batch.count, 1);
  }
  for (const Run& run : plan.runs) {
    // Dereferenced without a check because PlanPass made runs solely for meshes it found; the
    // library must not drop a mesh in between.
    const DeviceMesh& mesh = *meshes_.Find(run.mesh);
    for (std::size_t part = 0; part < mesh.data.parts.size(); ++part) {
      const ImageId own = mesh.partImages[part];
      // The item's texture overrides that of the mesh part, and white stands in when neither
      // exists.
      const ImageId image = run.texture.valid() ? run.texture : own.valid() ? own : white_;
      if (!castersOnly) UseLitPipeline(image);
      // Byte position of the run's first instance: instance 12 starts at 12 * 80 = 960.
      const std::size_t offset = static_cast<std::size_t>(run.first) * sizeof(InstanceData);
      device_.ApplyBindings({mesh.buffer, {image, shadowImage}, instanceBuffer_, offset});
      device_.Draw(mesh.data.parts[part].first, mesh.data.parts[part].count, run.count);
    }
  }
}

}  // namespace curbside::detail
