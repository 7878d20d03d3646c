// Planes from the rows of the clip matrix (Gribb and Hartmann).
#include "engine/render/frustum.h"

#include <cmath>

namespace curbside::detail {

// Culls boxes against six planes taken from a clip matrix. Clip x is row0 · p and w is row3 · p,
// so -w <= x becomes (row3 + row0) · p >= 0, and the other sides follow alike. glm indexes columns
// first, hence the swapped indices.
Frustum::Frustum(const glm::mat4& m) {
  const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  for (glm::vec4& plane : planes_) {
    const float length = glm::length(glm::vec3(plane));
    if (length > 0.0f) plane /= length;
  }
}

bool Frustum::Sees(const Bounds& box) const {
  for (const glm::vec4& plane : planes_) {
    const glm::vec3 normal(plane);
    // The corner farthest along the normal: max where a component is >= 0, else min. If even this
    // corner is outside, the whole box is.
    const glm::vec3 farthest = glm::mix(box.min, box.max, glm::step(glm::vec3(0.0f), normal));
    if (glm::dot(normal, farthest) + plane.w < 0.0f) return false;
  }
  return true;
}

Bounds TransformBounds(const Bounds& bounds, const glm::mat4& model) {
  const glm::vec3 centre(model * glm::vec4(bounds.centre(), 1.0f));
  const glm::vec3 half = (bounds.max - bounds.min) * 0.5f;
  const glm::mat3 linear(model);
  // Absolute values keep the extent positive under rotation and mirroring.
  const glm::vec3 extent =
      glm::abs(linear[0]) * half.x + glm::abs(linear[1]) * half.y + glm::abs(linear[2]) * half.z;
  return {centre - extent, centre + extent};
}

}  // namespace curbside::detail
