// What the renderer draws for an object: a primitive mesh ("box",
// "cylinder", "sphere", "capsule", "plane") or a model by name, in a
// colour. Data only; the renderer reads it.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/engine/reflection.h"

namespace curbside {

class MeshRenderer : public Component {
  CURBSIDE_COMPONENT(MeshRenderer)
  std::string mesh = "box";
  glm::vec4 color{1.0f};  // RGBA, 0 to 1
  bool castShadows = true;
};

}  // namespace curbside
