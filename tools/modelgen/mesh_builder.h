// Builds a low-poly mesh from solids. Flat faces get vertices of their own
// so that each keeps its true normal; curved sides share theirs for smooth
// shading. Every triangle is wound counter-clockwise seen from outside.
#pragma once

#include <span>
#include <string>

#include "tools/modelgen/model.h"

namespace modelgen {

class MeshBuilder {
 public:
  explicit MeshBuilder(std::string name) { mesh_.name = std::move(name); }

  // A convex planar polygon facing `normal`; corners in either order.
  void Face(std::span<const glm::vec3> corners, glm::vec3 normal, int material);
  // An axis-aligned box; without caps only its four sides (a band round a wall).
  void Box(glm::vec3 min, glm::vec3 max, int material, bool caps = true);
  // A convex planar outline swept along `extrusion` (off its plane).
  void Prism(std::span<const glm::vec3> outline, glm::vec3 extrusion, int material);
  // A closed cylinder about `axis` (unit) through `centre`.
  void Cylinder(glm::vec3 centre, glm::vec3 axis, float radius, float length, int segments,
                int material);
  void Sphere(glm::vec3 centre, float radius, int segments, int rings, int material);

  bool empty() const { return mesh_.parts.empty(); }
  Mesh Build() && { return std::move(mesh_); }

 private:
  MeshPart& Part(int material);
  // Adds the triangle wound so that it faces `outward`; degenerate ones are dropped.
  void Triangle(MeshPart& part, std::uint16_t a, std::uint16_t b, std::uint16_t c,
                glm::vec3 outward);

  Mesh mesh_;
};

// `model` with `mesh` as its one node, named `name`, at the origin.
Model SingleMesh(std::string name, Model model, MeshBuilder mesh);

}  // namespace modelgen
