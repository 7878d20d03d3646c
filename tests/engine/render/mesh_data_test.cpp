// The built-in primitives: their sizes, and that every triangle faces out
// (the 3D pass culls back faces, so one wound the wrong way would vanish).
#include "engine/render/mesh_data.h"

#include <gtest/gtest.h>

namespace curbside::detail {
namespace {

struct PrimitiveCase {
  const char* name;
  Bounds bounds;
};

TEST(PrimitiveTest, PrimitivesHaveTheirSizesAndFaceOutwards) {
  const std::vector<PrimitiveCase> cases = {
      {"box", {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}},
      {"sphere", {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}},
      {"cylinder", {{-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}}},
      {"capsule", {{-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}}},
      {"plane", {{-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}}},
  };
  for (const PrimitiveCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Primitive> primitive = PrimitiveNamed(c.name);
    ASSERT_TRUE(primitive.has_value());
    const MeshData mesh = MakePrimitive(*primitive);
    ASSERT_EQ(mesh.vertices.size() % 3, 0u);
    ASSERT_EQ(mesh.parts.size(), 1u);
    EXPECT_EQ(mesh.parts[0].count, static_cast<int>(mesh.vertices.size()));
    const Bounds bounds = BoundsOf(mesh.vertices);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(bounds.min[axis], c.bounds.min[axis], 1e-5f);
      EXPECT_NEAR(bounds.max[axis], c.bounds.max[axis], 1e-5f);
    }
    int inward = 0;
    for (std::size_t i = 0; i < mesh.vertices.size(); i += 3) {
      const glm::vec3 a = mesh.vertices[i].position;
      const glm::vec3 b = mesh.vertices[i + 1].position;
      const glm::vec3 c3 = mesh.vertices[i + 2].position;
      const glm::vec3 face = glm::cross(b - a, c3 - a);
      // All the shapes are convex around their origin; the plane faces up.
      const glm::vec3 outward = c.name == std::string("plane") ? glm::vec3(0, 1, 0) : a + b + c3;
      if (glm::dot(face, outward) <= 0.0f) ++inward;
      for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(glm::length(mesh.vertices[i + k].normal), 1.0f, 1e-4f);
      }
    }
    EXPECT_EQ(inward, 0);
  }
  EXPECT_FALSE(PrimitiveNamed("cube").has_value());
}

}  // namespace
}  // namespace curbside::detail
