/*
 * Builds flat road markings, each as a model of one material and one mesh. Both builders split
 * their run into equal periods and centre one rectangle in each, which keeps the pattern
 * symmetrical about the origin. AddStripe takes a rectangle in x and z and lays it at the shared
 * paint height, facing up.
 */
#include "tools/modelgen/street_paint.h"

#include <array>

#include "tools/common/city_models.h"
#include "tools/modelgen/mesh_builder.h"

namespace modelgen {

namespace {

constexpr float kPaintTop = static_cast<float>(citymodels::kPaintTop);
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Only the top of paint ever shows.
void AddStripe(MeshBuilder& mesh, glm::vec2 min, glm::vec2 max, int paint) {
  const std::array<glm::vec3, 4> corners = {{{min.x, kPaintTop, min.y},
                                             {max.x, kPaintTop, min.y},
                                             {max.x, kPaintTop, max.y},
                                             {min.x, kPaintTop, max.y}}};
  mesh.Face(corners, kUp, paint);
}

int AddPaint(Model& model) {
  return model.AddMaterial({"Paint", {0.92f, 0.92f, 0.88f, 1.0f}, 0.0f, 0.6f, {}});
}

}  // namespace

Model BuildLaneDashes() {
  Model model;
  const int paint = AddPaint(model);
  MeshBuilder mesh("LaneDashes");
  constexpr float kPeriod = 1.0f / citymodels::kLaneDashCount;
  const float halfWidth = static_cast<float>(citymodels::kDashWidth) * 0.5f;
  for (int k = 0; k < citymodels::kLaneDashCount; ++k) {
    // A quarter period of gap comes first, then half a period of paint, so equal segments laid end
    // to end keep even gaps. With a count of 4 the first dash would run from -0.4375 to -0.3125.
    const float start = -0.5f + kPeriod * (static_cast<float>(k) + 0.25f);
    AddStripe(mesh, {-halfWidth, start}, {halfWidth, start + kPeriod * 0.5f}, paint);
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
    // Each pitch holds a 0.2 gap, a 0.6 stripe and a 0.2 gap, so the outer stripes stop short of
    // the full width.
    const float left = -width * 0.5f + pitch * (static_cast<float>(k) + 0.2f);
    AddStripe(mesh, {left, -halfDepth}, {left + pitch * 0.6f, halfDepth}, paint);
  }
  return SingleMesh("ZebraCrossing", std::move(model), std::move(mesh));
}

}  // namespace modelgen
