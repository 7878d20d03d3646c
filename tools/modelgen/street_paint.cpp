#include "tools/modelgen/street_paint.h"

#include <cmath>
#include <numbers>

#include "tools/common/city_models.h"
#include "tools/modelgen/mesh_builder.h"

namespace modelgen {

namespace {

constexpr float kPaintTop = static_cast<float>(citymodels::kPaintTop);
constexpr float kPaintThickness = 0.01f;  // only its top shows

int AddPaint(Model& model) {
  return model.AddMaterial({"Paint", {0.92f, 0.92f, 0.88f, 1.0f}, 0.0f, 0.6f, {}});
}

Model SingleMesh(const char* name, Model model, MeshBuilder mesh) {
  model.AddNode(name, Model::kRoot, glm::vec3(0.0f), model.AddMesh(std::move(mesh).Build()));
  return model;
}

// The dome's colour at an elevation (0 the horizon, 1 overhead), before the
// light: the sun and sky light an upward face at about 1.3 times.
glm::vec3 SkyColour(float elevation) {
  const glm::vec3 horizon{0.6f, 0.67f, 0.77f};
  const glm::vec3 overhead{0.2f, 0.37f, 0.68f};
  return glm::mix(horizon, overhead, std::pow(elevation, 0.6f));
}

}  // namespace

Model BuildLaneDashes() {
  Model model;
  const int paint = AddPaint(model);
  MeshBuilder mesh("LaneDashes");
  constexpr float kPeriod = 1.0f / citymodels::kLaneDashCount;
  const float halfWidth = static_cast<float>(citymodels::kDashWidth) * 0.5f;
  for (int k = 0; k < citymodels::kLaneDashCount; ++k) {
    const float start = -0.5f + kPeriod * (static_cast<float>(k) + 0.25f);
    mesh.Box({-halfWidth, kPaintTop - kPaintThickness, start},
             {halfWidth, kPaintTop, start + kPeriod * 0.5f}, paint);
  }
  return SingleMesh("LaneDashes", std::move(model), std::move(mesh));
}

Model BuildZebraCrossing() {
  Model model;
  const int paint = AddPaint(model);
  MeshBuilder mesh("ZebraCrossing");
  const float width = static_cast<float>(citymodels::kZebraWidth);
  const float pitch = width / citymodels::kZebraStripes;
  const float halfDepth = static_cast<float>(citymodels::kZebraDepth) * 0.5f;
  for (int k = 0; k < citymodels::kZebraStripes; ++k) {
    const float left = -width * 0.5f + pitch * (static_cast<float>(k) + 0.2f);
    mesh.Box({left, kPaintTop - kPaintThickness, -halfDepth},
             {left + pitch * 0.6f, kPaintTop, halfDepth}, paint);
  }
  return SingleMesh("ZebraCrossing", std::move(model), std::move(mesh));
}

Model BuildSkyDome() {
  Model model;
  const int sky = model.AddMaterial({"Sky", {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f, 1.0f, {}});
  model.meshes.push_back({"SkyDome", {MeshPart{sky, {}, {}, {}, {}}}});
  MeshPart& part = model.meshes.back().parts.back();
  constexpr int kSegments = 24;
  constexpr int kRings = 8;
  // A skirt below the horizon hides the seam where the dome meets the land.
  for (int ring = -1; ring <= kRings; ++ring) {
    const float elevation = std::max(0.0f, static_cast<float>(ring) / kRings);
    const float angle = ring < 0 ? -0.05f : elevation * std::numbers::pi_v<float> * 0.5f;
    for (int segment = 0; segment <= kSegments; ++segment) {
      const float around =
          2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / kSegments;
      part.positions.push_back({std::cos(angle) * std::cos(around), std::sin(angle),
                                std::cos(angle) * std::sin(around)});
      part.normals.push_back({0.0f, 1.0f, 0.0f});
      part.colors.push_back(SkyColour(elevation));
    }
  }
  // Wound to face the middle, where the camera is.
  const auto at = [](int ring, int segment) {
    return static_cast<std::uint16_t>((ring + 1) * (kSegments + 1) + segment);
  };
  for (int ring = -1; ring < kRings; ++ring) {
    for (int segment = 0; segment < kSegments; ++segment) {
      const std::uint16_t a = at(ring, segment);
      const std::uint16_t b = at(ring, segment + 1);
      const std::uint16_t c = at(ring + 1, segment);
      const std::uint16_t d = at(ring + 1, segment + 1);
      part.indices.insert(part.indices.end(), {a, b, c});
      // The top ring closes on the point overhead: one triangle a quad.
      if (ring + 1 < kRings) part.indices.insert(part.indices.end(), {b, d, c});
    }
  }
  model.AddNode("SkyDome", Model::kRoot, glm::vec3(0.0f), 0);
  return model;
}

}  // namespace modelgen
