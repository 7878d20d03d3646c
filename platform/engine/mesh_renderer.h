// What the renderer draws for an object: a primitive mesh ("box",
// "cylinder", "sphere", "capsule", "plane") or a model by name, in a
// colour, or a line through points. Data only; the renderer reads it.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/engine/reflection.h"

namespace curbside {

namespace detail {
class MeshRendererCache;
}  // namespace detail

class MeshRenderer : public Component {
  CURBSIDE_COMPONENT(MeshRenderer)
  std::string mesh = "box";
  glm::vec4 color{1.0f};  // RGBA, 0 to 1
  bool castShadows = true;
  // Set for what never moves (streets, buildings): the renderer merges such
  // meshes into a few large batches once instead of drawing each every frame.
  bool isStatic = false;

 private:
  friend class detail::MeshRendererCache;
  // The renderer's id of `mesh`, looked up once per mesh library.
  std::string cachedMesh_;
  std::uint64_t cachedLibrary_ = 0;
  std::uint32_t cachedId_ = 0;
};

// A flat band through world points, drawn as one box per leg, each
// lengthened by half the width at both ends so that corners close.
class LineRenderer : public Component {
  CURBSIDE_COMPONENT(LineRenderer)
  std::vector<glm::vec3> positions;  // world, in order
  float width = 0.2f;                // metres across
  glm::vec4 color{1.0f};
  bool castShadows = true;
};

}  // namespace curbside
