/*
 * Turns boxes, prisms, cylinders and spheres into indexed triangles, grouped into one part per
 * material. Each solid works out its corners and an outward direction, then goes through
 * AddVertex, which merges exact repeats, and Triangle, which settles the winding. Flat faces pass
 * through Face, while curved sides keep a table of vertex indices and call Triangle directly.
 * Because the winding follows the outward direction, the solids need not order their corners by
 * handedness.
 */
#include "tools/modelgen/mesh_builder.h"

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace modelgen {

namespace {

// Reuses an equal vertex (same position and normal) of the part, such as
// the corner two checker squares share.
std::uint16_t AddVertex(MeshPart& part, glm::vec3 position, glm::vec3 normal) {
  // Stored normals are already unit length, so this one must be too before the exact comparison
  // below can find a match.
  normal = glm::normalize(normal);
  for (std::size_t i = 0; i < part.positions.size(); ++i) {
    if (part.positions[i] == position && part.normals[i] == normal) {
      return static_cast<std::uint16_t>(i);
    }
  }
  if (part.positions.size() >= 0xFFFF) throw std::length_error("mesh part exceeds 16-bit indices");
  part.positions.push_back(position);
  part.normals.push_back(normal);
  return static_cast<std::uint16_t>(part.positions.size() - 1);
}

// Two unit vectors that make a right-handed frame with `axis`.
std::pair<glm::vec3, glm::vec3> Perpendiculars(glm::vec3 axis) {
  // An axis close to y would make the cross product with y nearly zero, so x steps in. For the
  // axis (0, 1, 0), u is (0, 0, 1) and v is (1, 0, 0).
  const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 u = glm::normalize(glm::cross(helper, axis));
  return {u, glm::cross(axis, u)};
}

glm::vec3 Centroid(std::span<const glm::vec3> points) {
  glm::vec3 sum(0.0f);
  for (glm::vec3 p : points) sum += p;
  return sum / static_cast<float>(points.size());
}

}  // namespace

// Finds the part by a linear search and creates it on first use. The reference points into a
// vector, so a later call that adds a new material can invalidate it.
MeshPart& MeshBuilder::Part(int material) {
  for (MeshPart& part : mesh_.parts) {
    if (part.material == material) return part;
  }
  mesh_.parts.emplace_back();
  mesh_.parts.back().material = material;
  return mesh_.parts.back();
}

void MeshBuilder::Triangle(MeshPart& part, std::uint16_t a, std::uint16_t b, std::uint16_t c,
                           glm::vec3 outward) {
  const glm::vec3 winding =
      glm::cross(part.positions[b] - part.positions[a], part.positions[c] - part.positions[a]);
  // The length is twice the triangle's area. Sphere relies on this test at its top pole, where two
  // corners of a triangle are the same vertex.
  if (glm::length(winding) < 1e-9f) return;
  if (glm::dot(winding, outward) < 0.0f) std::swap(b, c);
  part.indices.insert(part.indices.end(), {a, b, c});
}

void MeshBuilder::Face(std::span<const glm::vec3> corners, glm::vec3 normal, int material) {
  MeshPart& part = Part(material);
  std::vector<std::uint16_t> ids;
  for (glm::vec3 corner : corners) ids.push_back(AddVertex(part, corner, normal));
  // A fan from the first corner, which covers the polygon only if it is convex: four corners give
  // 0-1-2 and 0-2-3. Writing i + 1 < size keeps an empty list from wrapping below zero.
  for (std::size_t i = 1; i + 1 < ids.size(); ++i)
    Triangle(part, ids[0], ids[i], ids[i + 1], normal);
}

void MeshBuilder::Box(glm::vec3 min, glm::vec3 max, int material, bool caps) {
  for (int axis = 0; axis < 3; ++axis) {
    if (axis == 1 && !caps) continue;
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    for (float side : {-1.0f, 1.0f}) {
      glm::vec3 normal(0.0f);
      normal[axis] = side;
      std::array<glm::vec3, 4> corners;
      for (int i = 0; i < 4; ++i) {
        glm::vec3& corner = corners[static_cast<std::size_t>(i)];
        corner[axis] = side < 0 ? min[axis] : max[axis];
        // The corners run (min, min), (max, min), (max, max), (min, max) in u and v, round the
        // edge rather than across it, as the fan in Face needs.
        corner[u] = (i == 1 || i == 2) ? max[u] : min[u];
        corner[v] = (i >= 2) ? max[v] : min[v];
      }
      Face(corners, normal, material);
    }
  }
}

void MeshBuilder::Prism(std::span<const glm::vec3> outline, glm::vec3 extrusion, int material) {
  const glm::vec3 centre = Centroid(outline) + 0.5f * extrusion;
  std::vector<glm::vec3> far;
  for (glm::vec3 p : outline) far.push_back(p + extrusion);
  const glm::vec3 along = glm::normalize(extrusion);
  Face(outline, -along, material);
  Face(far, along, material);
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const glm::vec3 a = outline[i];
    const glm::vec3 b = outline[(i + 1) % outline.size()];
    glm::vec3 normal = glm::normalize(glm::cross(b - a, along));
    // The sign of the cross product depends on which way round the outline runs, so the normal is
    // flipped when it points towards the prism's centre.
    if (glm::dot(normal, 0.5f * (a + b) + 0.5f * extrusion - centre) < 0.0f) normal = -normal;
    const std::array<glm::vec3, 4> side = {a, b, b + extrusion, a + extrusion};
    Face(side, normal, material);
  }
}

void MeshBuilder::Cylinder(glm::vec3 centre, glm::vec3 axis, float radius, float length,
                           int segments, int material) {
  const auto [u, v] = Perpendiculars(axis);
  const glm::vec3 half = 0.5f * length * axis;
  std::vector<glm::vec3> bottom;
  std::vector<glm::vec3> top;
  MeshPart& part = Part(material);
  std::vector<std::uint16_t> ring;
  for (int i = 0; i < segments; ++i) {
    const float angle =
        2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
    const glm::vec3 radial = std::cos(angle) * u + std::sin(angle) * v;
    bottom.push_back(centre - half + radius * radial);
    top.push_back(centre + half + radius * radial);
    // Bottom and top vertices alternate: ring[2 * i] is the bottom one at step i and ring[2 * i +
    // 1] the top one.
    ring.push_back(AddVertex(part, bottom.back(), radial));
    ring.push_back(AddVertex(part, top.back(), radial));
  }
  for (std::size_t i = 0; i < static_cast<std::size_t>(segments); ++i) {
    const std::size_t next = (i + 1) % static_cast<std::size_t>(segments);
    const glm::vec3 outward = part.normals[ring[2 * i]] + part.normals[ring[2 * next]];
    Triangle(part, ring[2 * i], ring[2 * next], ring[2 * next + 1], outward);
    Triangle(part, ring[2 * i], ring[2 * next + 1], ring[2 * i + 1], outward);
  }
  // The caps' normals differ from the radial ones, so AddVertex gives them vertices of their own
  // and the rim stays a sharp edge.
  Face(bottom, -axis, material);
  Face(top, axis, material);
}

void MeshBuilder::Sphere(glm::vec3 centre, float radius, int segments, int rings, int material) {
  MeshPart& part = Part(material);
  const float pi = std::numbers::pi_v<float>;
  std::vector<std::uint16_t> grid;
  for (int r = 0; r <= rings; ++r) {
    const float polar = pi * static_cast<float>(r) / static_cast<float>(rings);
    for (int s = 0; s < segments; ++s) {
      const float azimuth = 2.0f * pi * static_cast<float>(s) / static_cast<float>(segments);
      const glm::vec3 direction(std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                std::sin(polar) * std::sin(azimuth));
      // In the top row the sine is zero, so AddVertex returns the same index at each step; it is
      // still pushed each time, which keeps the row length at `segments` for the lookup below.
      grid.push_back(AddVertex(part, centre + radius * direction, direction));
    }
  }
  const auto at = [&](int r, int s) {
    // The modulo joins the last column to the first: with 8 segments, column 8 reads column 0.
    return grid[static_cast<std::size_t>(r * segments + (s % segments))];
  };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const glm::vec3 outward = part.normals[at(r, s)] + part.normals[at(r + 1, s + 1)];
      Triangle(part, at(r, s), at(r, s + 1), at(r + 1, s + 1), outward);
      Triangle(part, at(r, s), at(r + 1, s + 1), at(r + 1, s), outward);
    }
  }
}

Model SingleMesh(std::string name, Model model, MeshBuilder mesh) {
  model.AddNode(std::move(name), Model::kRoot, glm::vec3(0.0f),
                model.AddMesh(std::move(mesh).Build()));
  return model;
}

}  // namespace modelgen
