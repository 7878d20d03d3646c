// Camera settings for the renderer, and the list it draws through.
#include "platform/engine/camera.h"

#include <algorithm>

#include "engine/core/world.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(RenderTexture, Field("width", &RenderTexture::width),
                            Field("height", &RenderTexture::height))

CURBSIDE_REGISTER_COMPONENT(Camera, Field("depth", &Camera::depth),
                            Field("fieldOfView", &Camera::fieldOfView),
                            Field("nearClipPlane", &Camera::nearClipPlane),
                            Field("farClipPlane", &Camera::farClipPlane),
                            Field("orthographic", &Camera::orthographic),
                            Field("orthographicSize", &Camera::orthographicSize),
                            Field("cullingMask", &Camera::cullingMask),
                            Field("renderShadows", &Camera::renderShadows),
                            Field("backgroundColor", &Camera::backgroundColor),
                            Field("targetTexture", &Camera::targetTexture))

RenderTexture::RenderTexture() {
  // Serials count up from 1 and are not reused, so a texture made after another was destroyed
  // still gets a different number, even if it has the same address.
  static std::uint64_t made = 0;
  serial_ = ++made;
}

// Builds a new list on each call, so a caller can keep or change its copy without affecting the
// world; the cameras themselves are not owned by it.
std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cameras;
  for (Component* component : detail::World::Get().ComponentsOfType(Camera::StaticType())) {
    auto* camera = static_cast<Camera*>(component);
    if (detail::World::IsListed(camera) && camera->isActiveAndEnabled()) cameras.push_back(camera);
  }
  // Lower depths come first. The sort is stable, so cameras of equal depth keep the order in which
  // the world lists them: depths 1, 0, 1 become 0, then the two ones in their former order.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

}  // namespace curbside
