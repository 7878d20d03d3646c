// Triangle meshes on the CPU side: every three vertices are one triangle,
// wound counter-clockwise seen from outside. A mesh is cut into parts that
// each read one texture (or none). The built-in primitives have the sizes
// scene files expect: a box of 1 m, a sphere of 1 m across, a cylinder and a
// capsule 2 m tall and 1 m across (upright along y), a plane of 10 x 10 m
// facing up; all centred on their origin.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace curbside::detail {

struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};
  glm::vec4 color{1.0f};

  friend bool operator==(const MeshVertex&, const MeshVertex&) = default;
};

// Vertices [first, first + count) of the mesh; texture indexes the images
// that came with the mesh (a model's), -1 for none.
struct MeshPart {
  int first = 0;
  int count = 0;
  int texture = -1;
};

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 centre() const { return (min + max) * 0.5f; }
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<MeshPart> parts;
};

Bounds BoundsOf(const std::vector<MeshVertex>& vertices);

enum class Primitive { Box, Cylinder, Sphere, Capsule, Plane };

MeshData MakePrimitive(Primitive primitive);
// "box", "cylinder", "sphere", "capsule", "plane".
std::optional<Primitive> PrimitiveNamed(std::string_view name);

}  // namespace curbside::detail
