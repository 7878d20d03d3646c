#include "tools/modelgen/sky_dome.h"

#include <array>
#include <cmath>
#include <numbers>

namespace modelgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSegments = 24;
constexpr int kRings = 8;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// The dome's colour at an elevation (0 the horizon, 1 overhead), before the
// light: the sun and sky light an upward face at about 1.17 times.
glm::vec3 SkyColour(float elevation) {
  const glm::vec3 horizon{0.6f, 0.67f, 0.77f};
  const glm::vec3 overhead{0.2f, 0.37f, 0.68f};
  return glm::mix(horizon, overhead, std::pow(elevation, 0.6f));
}

glm::vec3 OnSphere(float elevation, float around) {
  return {std::cos(elevation) * std::cos(around), std::sin(elevation),
          std::cos(elevation) * std::sin(around)};
}

std::uint16_t AddVertex(MeshPart& part, glm::vec3 position, glm::vec3 colour) {
  part.positions.push_back(position);
  part.normals.push_back(kUp);
  part.colors.push_back(colour);
  return static_cast<std::uint16_t>(part.positions.size() - 1);
}

// Wound to face the middle, where the camera is.
void AddInwardTriangle(MeshPart& part, std::uint16_t a, std::uint16_t b, std::uint16_t c) {
  const glm::vec3 pa = part.positions[a];
  const glm::vec3 winding = glm::cross(part.positions[b] - pa, part.positions[c] - pa);
  if (glm::dot(winding, pa + part.positions[b] + part.positions[c]) > 0.0f) std::swap(b, c);
  part.indices.insert(part.indices.end(), {a, b, c});
}

void AddDome(MeshPart& part) {
  // A skirt below the horizon hides the seam where the dome meets the land.
  for (int ring = -1; ring <= kRings; ++ring) {
    const float elevation = std::max(0.0f, static_cast<float>(ring) / kRings);
    const float angle = ring < 0 ? -0.05f : elevation * kPi * 0.5f;
    for (int segment = 0; segment <= kSegments; ++segment) {
      const float around = 2.0f * kPi * static_cast<float>(segment) / kSegments;
      AddVertex(part, OnSphere(angle, around), SkyColour(elevation));
    }
  }
  const auto at = [](int ring, int segment) {
    return static_cast<std::uint16_t>((ring + 1) * (kSegments + 1) + segment);
  };
  for (int ring = -1; ring < kRings; ++ring) {
    for (int segment = 0; segment < kSegments; ++segment) {
      AddInwardTriangle(part, at(ring, segment), at(ring, segment + 1), at(ring + 1, segment));
      // The top ring closes on the point overhead: one triangle a quad.
      if (ring + 1 < kRings) {
        AddInwardTriangle(part, at(ring, segment + 1), at(ring + 1, segment + 1),
                          at(ring + 1, segment));
      }
    }
  }
}

// A flat disc tangent to a sphere a little inside the dome.
void AddPuff(MeshPart& part, float elevation, float around, float radius) {
  constexpr float kInside = 0.985f;
  constexpr int kSides = 10;
  constexpr glm::vec3 kWhite{0.8f, 0.81f, 0.84f};
  const glm::vec3 centre = OnSphere(elevation, around) * kInside;
  const glm::vec3 normal = glm::normalize(centre);
  const glm::vec3 east = glm::normalize(glm::cross(kUp, normal));
  const glm::vec3 north = glm::cross(normal, east);
  const std::uint16_t middle = AddVertex(part, centre, kWhite);
  const std::uint16_t first = static_cast<std::uint16_t>(part.positions.size());
  for (int side = 0; side < kSides; ++side) {
    const float angle = 2.0f * kPi * static_cast<float>(side) / kSides;
    AddVertex(part, centre + radius * (std::cos(angle) * east + std::sin(angle) * north), kWhite);
  }
  for (int side = 0; side < kSides; ++side) {
    AddInwardTriangle(part, middle, static_cast<std::uint16_t>(first + side),
                      static_cast<std::uint16_t>(first + (side + 1) % kSides));
  }
}

// Clouds of three puffs each, low over the horizon all round: the dome is
// flattened to half its width, so that these stand a few degrees up, under
// the top of the chase view.
void AddClouds(MeshPart& part) {
  constexpr int kClouds = 9;
  for (int cloud = 0; cloud < kClouds; ++cloud) {
    const float around = 2.0f * kPi * (static_cast<float>(cloud) + 0.3f * (cloud % 3)) / kClouds;
    const float elevation = (0.06f + 0.015f * static_cast<float>(cloud % 4)) * kPi * 0.5f;
    const std::array<glm::vec3, 3> puffs = {
        {{-0.07f, 0.0f, 0.05f}, {0.0f, 0.01f, 0.065f}, {0.07f, -0.004f, 0.045f}}};
    for (const glm::vec3& puff : puffs) {
      AddPuff(part, elevation + puff.y, around + puff.x, puff.z);
    }
  }
}

}  // namespace

Model BuildSkyDome() {
  Model model;
  const int sky = model.AddMaterial({"Sky", {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f, 1.0f, {}});
  Mesh mesh{"SkyDome", {MeshPart{}}};
  MeshPart& part = mesh.parts.back();
  part.material = sky;
  AddDome(part);
  AddClouds(part);
  model.AddNode("SkyDome", Model::kRoot, glm::vec3(0.0f), model.AddMesh(std::move(mesh)));
  return model;
}

}  // namespace modelgen
