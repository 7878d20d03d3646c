// Cameras: what the renderer draws the scene through. Several may be
// enabled at once; they are drawn from the lowest depth up, so the one
// with the highest depth ends on top.
#pragma once

#include <vector>

#include "platform/engine/reflection.h"

namespace curbside {

class Camera : public Component {
  CURBSIDE_COMPONENT(Camera)
  float depth = 0.0f;
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;

  // The enabled cameras on active objects, lowest depth first; cameras of
  // equal depth keep the order in which they woke.
  static std::vector<Camera*> allCameras();
};

}  // namespace curbside
