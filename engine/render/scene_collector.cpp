#include "engine/render/scene_collector.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"
#include "platform/engine/camera.h"
#include "platform/engine/light.h"

namespace curbside::detail {

namespace {

// Values a scene may hold that would make no projection at all.
constexpr float kMinNear = 0.01f;
constexpr float kMinFieldOfView = 1.0f;
constexpr float kMaxFieldOfView = 179.0f;

RenderView ViewOf(const Camera& camera, float aspect) {
  const Transform& transform = *camera.transform;
  // The camera's scale must not stretch the picture: only its place and turn count.
  const glm::mat4 eye =
      glm::translate(glm::mat4(1.0f), transform.position()) * glm::mat4_cast(transform.rotation());
  const float nearPlane = std::max(camera.nearClipPlane, kMinNear);
  const float farPlane = std::max(camera.farClipPlane, nearPlane * 2.0f);
  const float fieldOfView = std::clamp(camera.fieldOfView, kMinFieldOfView, kMaxFieldOfView);
  RenderView view;
  view.view = glm::inverse(eye);
  view.projection = glm::perspective(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
  view.depth = camera.depth;
  return view;
}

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

void CollectItems(MeshLibrary& meshes, std::vector<SceneItem>& items) {
  items.clear();
  for (Component* component : World::Get().ComponentsOfType(MeshRenderer::StaticType())) {
    auto* renderer = static_cast<MeshRenderer*>(component);
    if (!World::IsListed(renderer) || !renderer->isActiveAndEnabled()) continue;
    const MeshId mesh = MeshRendererCache::MeshOf(*renderer, meshes);
    if (!mesh.valid()) continue;
    SceneItem& item = items.emplace_back();
    item.mesh = mesh;
    item.model = renderer->transform->localToWorldMatrix();
    item.color = renderer->color;
    item.castShadows = renderer->castShadows;
    item.isStatic = renderer->isStatic;
  }
}

}  // namespace

MeshId MeshRendererCache::MeshOf(MeshRenderer& renderer, MeshLibrary& meshes) {
  if (renderer.cachedLibrary_ != meshes.serial() || renderer.cachedMesh_ != renderer.mesh) {
    renderer.cachedId_ = meshes.Find(renderer.mesh).value;
    renderer.cachedMesh_ = renderer.mesh;
    renderer.cachedLibrary_ = meshes.serial();
  }
  return {renderer.cachedId_};
}

void CollectRenderScene(MeshLibrary& meshes, float aspect, RenderScene& scene) {
  // In awake order, as Camera::allCameras() before its sort: the pass draws
  // views by depth and keeps that order among equal depths.
  scene.views.clear();
  for (Component* component : World::Get().ComponentsOfType(Camera::StaticType())) {
    const auto* camera = static_cast<const Camera*>(component);
    if (World::IsListed(camera) && camera->isActiveAndEnabled()) {
      scene.views.push_back(ViewOf(*camera, aspect));
    }
  }
  scene.sun = SunOf(MainLight());
  CollectItems(meshes, scene.items);
}

}  // namespace curbside::detail
