// The volume a view (or the sun's shadow box) sees, as six planes, for
// culling: what lies wholly outside is not drawn.
#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/render/mesh_data.h"

namespace curbside::detail {

class Frustum {
 public:
  // From a world-to-clip matrix with GL's clip volume (-w..w on every axis).
  explicit Frustum(const glm::mat4& viewProjection);

  // False only for a box wholly outside one of the planes.
  bool Sees(const Bounds& box) const;

 private:
  std::array<glm::vec4, 6> planes_;  // inside where dot(plane, (p, 1)) >= 0
};

// The box around a mesh's bounds once moved by model.
Bounds TransformBounds(const Bounds& bounds, const glm::mat4& model);

}  // namespace curbside::detail
