/*
 * Turns the world's components into the RenderScene of a frame. CollectRenderScene first lets go
 * of orphaned render textures, then makes a view of each enabled camera it can draw, a sun of the
 * brightest light, and items of the mesh renderers and the legs of lines. Views and items are
 * cleared and filled anew at each call, while mesh lookups are cached on the renderers themselves
 * between calls.
 */
#include "engine/render/scene_collector.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"
#include "platform/engine/camera.h"
#include "platform/engine/light.h"

namespace curbside::detail {

namespace {

// Values a scene may hold that would make no projection at all.
constexpr float kMinNear = 0.01f;
// At 0 or 180 degrees the tangent of the half angle is zero or unbounded, and the perspective
// matrix breaks down.
constexpr float kMinFieldOfView = 1.0f;
constexpr float kMaxFieldOfView = 179.0f;

// A line's legs are slabs this thick, lying in the plane of the line and
// the world's up.
constexpr float kLineThickness = 0.02f;

// The aspect is width over height of whatever the camera draws into, so the caller picks it. The
// view's rect is not set here and keeps its default, the whole target.
RenderView ViewOf(const Camera& camera, float aspect) {
  const Transform& transform = *camera.transform;
  // The camera's scale must not stretch the picture: only its place and turn count.
  const glm::mat4 eye =
      glm::translate(glm::mat4(1.0f), transform.position()) * glm::mat4_cast(transform.rotation());
  const float nearPlane = std::max(camera.nearClipPlane, kMinNear);
  // Keeps the far plane beyond the near one, as the projection divides by their difference: near
  // 0.3 with far 0.1 gives a far plane at 0.6.
  const float farPlane = std::max(camera.farClipPlane, nearPlane * 2.0f);
  const float fieldOfView = std::clamp(camera.fieldOfView, kMinFieldOfView, kMaxFieldOfView);
  RenderView view;
  // The eye matrix places the camera in the world, and its inverse takes world points into camera
  // space.
  view.view = glm::inverse(eye);
  if (camera.orthographic) {
    // The orthographic size is half the height seen: size 5 at an aspect of 1.6 shows 16 by 10
    // units.
    const float halfHeight = std::max(camera.orthographicSize, kMinNear);
    view.projection = glm::ortho(-halfHeight * aspect, halfHeight * aspect, -halfHeight, halfHeight,
                                 nearPlane, farPlane);
  } else {
    view.projection = glm::perspective(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
  }
  view.depth = camera.depth;
  view.cullingMask = static_cast<std::uint32_t>(camera.cullingMask);
  view.shadows = camera.renderShadows;
  view.clearColor = camera.backgroundColor;
  return view;
}

// Returns null when no light is listed and enabled. The strict comparison keeps the first of
// equally bright lights, so the choice follows the order of the component list.
const Light* MainLight() {
  const Light* brightest = nullptr;
  for (Component* component : World::Get().ComponentsOfType(Light::StaticType())) {
    const auto* light = static_cast<const Light*>(component);
    if (!World::IsListed(light) || !light->isActiveAndEnabled()) continue;
    if (brightest == nullptr || light->intensity > brightest->intensity) brightest = light;
  }
  return brightest;
}

SunLight SunOf(const Light* light) {
  SunLight sun;
  // Without a light the sun adds nothing and casts no shadow, but the sky and ground colours keep
  // SunLight's defaults, so ambient light remains.
  if (light == nullptr) {
    sun.intensity = 0.0f;
    sun.shadows = LightShadows::None;
    return sun;
  }
  sun.direction = light->transform->forward();
  sun.color = glm::vec3(light->color);
  sun.intensity = std::max(light->intensity, 0.0f);
  sun.shadows = light->shadows;
  sun.shadowStrength = std::clamp(light->shadowStrength, 0.0f, 1.0f);
  sun.skyColor = glm::vec3(light->ambientSkyColor);
  sun.groundColor = glm::vec3(light->ambientGroundColor);
  return sun;
}

// A box from one point to the next, as wide as the line and longer by
// its width, so that the legs overlap at the corners.
glm::mat4 LegMatrix(glm::vec3 from, glm::vec3 to, float width) {
  // The points must differ, or the division by length fails; CollectLines checks that first. From
  // (0,0,0) to (0,0,-3) with width 0.5, right is +x and normal is +y, the box is scaled to 0.5 by
  // 0.02 by 3.5, and its centre lies at (0,0,-1.5).
  const glm::vec3 along = to - from;
  const float length = glm::length(along);
  const glm::vec3 forward = along / length;
  // The cross product with the world's up vanishes for a vertical leg and could not be normalized,
  // so a nearly vertical one takes the x axis instead.
  const glm::vec3 up = std::abs(forward.y) > 0.999f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  const glm::vec3 right = glm::normalize(glm::cross(forward, up));
  const glm::vec3 normal = glm::cross(right, forward);
  // Right, up and back: a right-handed frame, so that the box's faces keep their winding.
  return {glm::vec4(right * width, 0.0f), glm::vec4(normal * kLineThickness, 0.0f),
          glm::vec4(-forward * (length + width), 0.0f), glm::vec4((from + to) * 0.5f, 1.0f)};
}

void CollectLines(MeshLibrary& meshes, std::vector<SceneItem>& items) {
  const MeshId box = meshes.Find("box");
  for (Component* component : World::Get().ComponentsOfType(LineRenderer::StaticType())) {
    const auto* line = static_cast<const LineRenderer*>(component);
    // Written as a negated comparison so that a NaN width is skipped along with zero and negative
    // ones.
    if (!World::IsListed(line) || !line->isActiveAndEnabled() || !(line->width > 0.0f)) continue;
    // Each leg joins a point to the one before it: four points give three legs, and a single point
    // gives none.
    for (std::size_t i = 1; i < line->positions.size(); ++i) {
      const glm::vec3 from = line->positions[i - 1];
      const glm::vec3 to = line->positions[i];
      if (!(glm::length(to - from) > 1e-4f)) continue;  // also skips legs through NaN
      SceneItem& item = items.emplace_back();
      item.mesh = box;
      item.model = LegMatrix(from, to, line->width);
      item.color = line->color;
      item.castShadows = line->castShadows;
      item.layerBit = LayerBit(line->gameObject->layer);
    }
  }
}

// Clears the list, so it must run before CollectLines, which only appends. Line items leave
// isStatic false and so count as moving items.
void CollectItems(MeshLibrary& meshes, std::vector<SceneItem>& items) {
  items.clear();
  for (Component* component : World::Get().ComponentsOfType(MeshRenderer::StaticType())) {
    auto* renderer = static_cast<MeshRenderer*>(component);
    if (!World::IsListed(renderer) || !renderer->isActiveAndEnabled()) continue;
    const MeshId mesh = MeshRendererCache::MeshOf(*renderer, meshes);
    // A renderer whose mesh name gives no valid id is left out of the frame.
    if (!mesh.valid()) continue;
    SceneItem& item = items.emplace_back();
    item.mesh = mesh;
    item.model = renderer->transform->localToWorldMatrix();
    item.color = renderer->color;
    item.castShadows = renderer->castShadows;
    item.isStatic = renderer->isStatic;
    item.layerBit = LayerBit(renderer->gameObject->layer);
  }
  CollectLines(meshes, items);
}

}  // namespace

// Looks the name up again only when the renderer's mesh name or the library's serial differs from
// what was cached, so an id from another library is not reused.
MeshId MeshRendererCache::MeshOf(MeshRenderer& renderer, MeshLibrary& meshes) {
  if (renderer.cachedLibrary_ != meshes.serial() || renderer.cachedMesh_ != renderer.mesh) {
    renderer.cachedId_ = meshes.Find(renderer.mesh).value;
    renderer.cachedMesh_ = renderer.mesh;
    renderer.cachedLibrary_ = meshes.serial();
  }
  return {renderer.cachedId_};
}

// Layer 3 gives 8. A layer of -1 or 32 gives 0, which matches no culling mask; shifting by such a
// number would be undefined.
std::uint32_t LayerBit(int layer) {
  return layer >= 0 && layer < 32 ? std::uint32_t{1} << layer : 0u;
}

void CollectRenderScene(MeshLibrary& meshes, float aspect, RenderScene& scene,
                        RenderTextures* textures) {
  if (textures != nullptr) textures->DropOrphans();
  // In awake order, as Camera::allCameras() before its sort: the pass draws
  // views by depth and keeps that order among equal depths.
  scene.views.clear();
  for (Component* component : World::Get().ComponentsOfType(Camera::StaticType())) {
    const auto* camera = static_cast<const Camera*>(component);
    if (!World::IsListed(camera) || !camera->isActiveAndEnabled()) continue;
    RenderTexture* target = camera->targetTexture.get();
    // A camera without a target texture draws into the frame with the caller's aspect. One with a
    // target is skipped when no RenderTextures was passed.
    if (target == nullptr) {
      scene.views.push_back(ViewOf(*camera, aspect));
    } else if (textures != nullptr) {
      // Of holds both sides to at least 1, so the aspect below never divides by zero, and it
      // matches the size really allocated rather than the one asked for.
      const ViewTexture texture = textures->Of(*target);
      RenderView& view = scene.views.emplace_back(
          ViewOf(*camera, static_cast<float>(texture.width) / static_cast<float>(texture.height)));
      view.texture = texture;
    }
  }
  scene.sun = SunOf(MainLight());
  CollectItems(meshes, scene.items);
}

}  // namespace curbside::detail
