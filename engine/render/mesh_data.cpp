// The built-in primitives: a box from its faces, the round ones as
// surfaces of revolution of a profile around the y axis.
#include "engine/render/mesh_data.h"

#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace curbside::detail {

namespace {

// Few facets: the city has hundreds of lamp posts and trees, and smooth
// normals round them off; a multiple of 4, so that the sides reach the axes.
constexpr int kSegments = 12;  // around the y axis
constexpr int kArcSteps = 4;   // over a quarter circle of a profile
constexpr float kRadius = 0.5f;

class MeshBuilder {
 public:
  // Skips slivers and turns the triangle so that it faces where its
  // vertices' normals point.
  void AddTriangle(MeshVertex a, MeshVertex b, MeshVertex c) {
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(face, face) < 1e-14f) return;
    if (glm::dot(face, a.normal + b.normal + c.normal) < 0.0f) std::swap(b, c);
    vertices_.insert(vertices_.end(), {a, b, c});
  }
  void AddQuad(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, const MeshVertex& d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
  }
  MeshData Finish() {
    const int count = static_cast<int>(vertices_.size());
    return {std::move(vertices_), {{0, count, -1}}};
  }

 private:
  std::vector<MeshVertex> vertices_;
};

MeshVertex Vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
  return {position, normal, uv, glm::vec4(1.0f)};
}

// A square of side `size` around centre facing `normal`, spanned by u and v.
void AddFace(MeshBuilder& builder, glm::vec3 centre, glm::vec3 normal, glm::vec3 u, glm::vec3 v,
             float size) {
  const float h = size * 0.5f;
  const auto corner = [&](float su, float sv) {
    return Vertex(centre + u * (su * h) + v * (sv * h), normal,
                  glm::vec2(su * 0.5f + 0.5f, 0.5f - sv * 0.5f));
  };
  builder.AddQuad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1));
}

MeshData MakeBox() {
  MeshBuilder builder;
  const glm::vec3 x(1, 0, 0);
  const glm::vec3 y(0, 1, 0);
  const glm::vec3 z(0, 0, 1);
  const std::array<std::array<glm::vec3, 3>, 6> faces = {
      {{x, -z, y}, {-x, z, y}, {y, x, -z}, {-y, x, z}, {z, x, y}, {-z, -x, y}}};
  for (const auto& [normal, u, v] : faces) AddFace(builder, normal * 0.5f, normal, u, v, 1.0f);
  return builder.Finish();
}

MeshData MakePlane() {
  MeshBuilder builder;
  AddFace(builder, glm::vec3(0.0f), {0, 1, 0}, {1, 0, 0}, {0, 0, -1}, 10.0f);
  return builder.Finish();
}

// A point of a profile: distance from the axis, height, and the normal in
// the (outward, up) plane. Two points at one place with different normals
// make a hard edge.
struct ProfilePoint {
  float radius;
  float y;
  glm::vec2 normal;
};

MeshData Revolve(const std::vector<ProfilePoint>& profile) {
  MeshBuilder builder;
  const auto vertex = [&](std::size_t k, int segment) {
    const float angle = glm::two_pi<float>() * static_cast<float>(segment) / kSegments;
    const glm::vec3 around(std::cos(angle), 0.0f, -std::sin(angle));
    const ProfilePoint& p = profile[k];
    const glm::vec3 position = around * p.radius + glm::vec3(0.0f, p.y, 0.0f);
    const glm::vec3 normal = around * p.normal.x + glm::vec3(0.0f, p.normal.y, 0.0f);
    const glm::vec2 uv(static_cast<float>(segment) / kSegments,
                       static_cast<float>(k) / static_cast<float>(profile.size() - 1));
    return Vertex(position, glm::normalize(normal), uv);
  };
  for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
    for (int s = 0; s < kSegments; ++s) {
      builder.AddQuad(vertex(k, s), vertex(k, s + 1), vertex(k + 1, s + 1), vertex(k + 1, s));
    }
  }
  return builder.Finish();
}

// Quarter circles of radius kRadius from the top (or equator) down, centred at height y.
void AddArc(std::vector<ProfilePoint>& profile, float fromAngle, float y) {
  for (int step = 0; step <= kArcSteps; ++step) {
    const float angle = fromAngle + glm::half_pi<float>() * static_cast<float>(step) / kArcSteps;
    const glm::vec2 normal(std::sin(angle), std::cos(angle));
    profile.push_back({kRadius * normal.x, y + kRadius * normal.y, normal});
  }
}

MeshData MakeSphere() {
  std::vector<ProfilePoint> profile;
  AddArc(profile, 0.0f, 0.0f);
  AddArc(profile, glm::half_pi<float>(), 0.0f);
  return Revolve(profile);
}

MeshData MakeCapsule() {
  std::vector<ProfilePoint> profile;
  AddArc(profile, 0.0f, 1.0f - kRadius);
  AddArc(profile, glm::half_pi<float>(), kRadius - 1.0f);
  return Revolve(profile);
}

MeshData MakeCylinder() {
  const glm::vec2 up(0, 1);
  const glm::vec2 out(1, 0);
  return Revolve({{0.0f, 1.0f, up},
                  {kRadius, 1.0f, up},
                  {kRadius, 1.0f, out},
                  {kRadius, -1.0f, out},
                  {kRadius, -1.0f, -up},
                  {0.0f, -1.0f, -up}});
}

constexpr std::array<std::pair<std::string_view, Primitive>, 5> kNames = {{
    {"box", Primitive::Box},
    {"cylinder", Primitive::Cylinder},
    {"sphere", Primitive::Sphere},
    {"capsule", Primitive::Capsule},
    {"plane", Primitive::Plane},
}};

}  // namespace

Bounds BoundsOf(const std::vector<MeshVertex>& vertices) {
  if (vertices.empty()) return {};
  Bounds bounds{vertices.front().position, vertices.front().position};
  for (const MeshVertex& vertex : vertices) {
    bounds.min = glm::min(bounds.min, vertex.position);
    bounds.max = glm::max(bounds.max, vertex.position);
  }
  return bounds;
}

MeshData MakePrimitive(Primitive primitive) {
  switch (primitive) {
    case Primitive::Box:
      return MakeBox();
    case Primitive::Cylinder:
      return MakeCylinder();
    case Primitive::Sphere:
      return MakeSphere();
    case Primitive::Capsule:
      return MakeCapsule();
    case Primitive::Plane:
      return MakePlane();
  }
  return MakeBox();
}

std::optional<Primitive> PrimitiveNamed(std::string_view name) {
  for (const auto& [primitiveName, primitive] : kNames) {
    if (primitiveName == name) return primitive;
  }
  return std::nullopt;
}

}  // namespace curbside::detail
