// Cameras: what the renderer draws the scene through. Several may be
// enabled at once; they are drawn from the lowest depth up, so the one
// with the highest depth ends on top. A camera with a target texture draws
// into that texture instead of the screen, for a RawImage to show.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/reflection.h"

namespace curbside {

// An image a camera draws into, width x height pixels. It lives as long as
// its component; a RawImage shows it on the screen.
class RenderTexture : public Component {
  CURBSIDE_COMPONENT(RenderTexture)
  int width = 256;
  int height = 256;

  RenderTexture();
  // Tells this texture from every other one made in the run, even after it is gone.
  std::uint64_t serial() const { return serial_; }

 private:
  std::uint64_t serial_;
};

class Camera : public Component {
  CURBSIDE_COMPONENT(Camera)
  float depth = 0.0f;
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // Parallel projection: the view is 2 x orthographicSize metres tall.
  bool orthographic = false;
  float orthographicSize = 5.0f;
  // The layers it draws: bit n for objects of GameObject::layer n.
  int cullingMask = -1;
  bool renderShadows = true;  // whether the sun's shadows fall in its picture
  glm::vec4 backgroundColor{0.45f, 0.62f, 0.85f, 1.0f};
  Ref<RenderTexture> targetTexture;  // none: the screen

  // The enabled cameras on active objects, lowest depth first; cameras of
  // equal depth keep the order in which they woke.
  static std::vector<Camera*> allCameras();
};

}  // namespace curbside
