// The city's generated buildings, road paint and sky as the checked-in
// files hold them: every building the city can ask for exists, keeps its
// windows and doors on its walls inside the unit box the city scales, and
// has a window row on every storey of every side; the paint lies flat just
// over the road; the sky is seen from inside and darkens overhead.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>

#include "gltf_scene.h"
#include "tools/common/city_models.h"

namespace curbside {
namespace {

using testing::LoadModel;

struct Pane {
  glm::vec3 position;
  glm::vec3 normal;
};

// The vertices of the parts whose material is one of `names`.
std::vector<Pane> VerticesOf(const tinygltf::Model& model, const std::set<std::string>& names) {
  std::vector<Pane> vertices;
  for (const tinygltf::Mesh& mesh : model.meshes) {
    for (const tinygltf::Primitive& primitive : mesh.primitives) {
      const std::string& material =
          model.materials.at(static_cast<std::size_t>(primitive.material)).name;
      if (!names.count(material)) continue;
      const std::vector<glm::vec3> positions = testing::Positions(model, primitive);
      const std::vector<glm::vec3> normals =
          testing::ReadVec3(model, primitive.attributes.at("NORMAL"));
      for (std::size_t i = 0; i < positions.size(); ++i)
        vertices.push_back({positions[i], normals[i]});
    }
  }
  return vertices;
}

// Which side a wall's face looks out of: 0 -z, 1 +x, 2 +z, 3 -x; -1 for a
// face that looks up or down.
int SideOf(glm::vec3 normal) {
  if (normal.z < -0.9f) return 0;
  if (normal.x > 0.9f) return 1;
  if (normal.z > 0.9f) return 2;
  if (normal.x < -0.9f) return 3;
  return -1;
}

// The smallest lot is 12 m a side: anything on a wall may stand this far
// out of the unit box (20 cm on that lot) and no more.
constexpr float kWallSlack = 0.2f / 12.0f;

TEST(BuildingModels, KeepWindowsAndDoorsOnTheirWallsWithARowOnEveryStoreyOfEverySide) {
  for (const citymodels::BuildingModel& building : citymodels::BuildingModels()) {
    const std::string file = citymodels::ModelName(building) + ".glb";
    SCOPED_TRACE(file);
    const tinygltf::Model model = LoadModel(file);
    const testing::Bounds bounds = testing::SceneBounds(model);
    EXPECT_NEAR(bounds.min.y, -0.5f, 1e-4f) << "stands on the box's floor";

    const std::vector<Pane> panes = VerticesOf(model, {"Window", "WindowSky"});
    ASSERT_FALSE(panes.empty());
    std::array<std::set<int>, 4> rows;  // storeys with glass, by side
    for (const Pane& pane : panes) {
      const glm::vec3 p = pane.position;
      ASSERT_LE(std::max(std::abs(p.x), std::abs(p.z)), 0.5f + kWallSlack) << "off its wall";
      ASSERT_GE(std::max(std::abs(p.x), std::abs(p.z)), 0.5f) << "inside the wall";
      ASSERT_LE(std::abs(p.y), 0.5f + 1e-4f) << "above the roof or below the ground";
      const int side = SideOf(pane.normal);
      ASSERT_GE(side, 0) << "glass facing up or down";
      const float storey = (p.y + 0.5f) * static_cast<float>(building.storeys);
      // A pane's edges lie inside its storey, not on the floor lines.
      rows[static_cast<std::size_t>(side)].insert(static_cast<int>(std::floor(storey)));
    }
    std::set<int> every;
    for (int storey = 0; storey < building.storeys; ++storey) every.insert(storey);
    for (const std::set<int>& side : rows) EXPECT_EQ(side, every);

    std::set<int> doors;
    for (const Pane& door : VerticesOf(model, {"Door"})) {
      EXPECT_LE(std::max(std::abs(door.position.x), std::abs(door.position.z)), 0.5f + kWallSlack);
      EXPECT_LT(door.position.y + 0.5f, 1.0f / static_cast<float>(building.storeys))
          << "a door above the ground floor";
      doors.insert(SideOf(door.normal));
    }
    EXPECT_EQ(doors, (std::set<int>{0, 1, 2, 3})) << "a door on every side";
  }
}

TEST(RoadPaint, LiesFlatJustOverTheRoadAndUnderTheMarkers) {
  const struct {
    const char* file;
    float halfAcross;  // x
    float halfAlong;   // z
  } paints[] = {
      {"lane_dashes.glb", static_cast<float>(citymodels::kDashWidth) * 0.5f, 0.5f},
      {"zebra_crossing.glb", static_cast<float>(citymodels::kZebraWidth) * 0.5f,
       static_cast<float>(citymodels::kZebraDepth) * 0.5f},
  };
  constexpr float kRoadTop = 0.02f;
  constexpr float kMarkerTop = 0.05f;
  for (const auto& paint : paints) {
    SCOPED_TRACE(paint.file);
    const testing::Bounds bounds = testing::SceneBounds(LoadModel(paint.file));
    EXPECT_GT(bounds.min.y, kRoadTop);
    EXPECT_LT(bounds.max.y, kMarkerTop);
    EXPECT_LE(bounds.max.x, paint.halfAcross + 1e-4f);
    EXPECT_GE(bounds.min.x, -paint.halfAcross - 1e-4f);
    EXPECT_LE(bounds.max.z, paint.halfAlong + 1e-4f);
    EXPECT_GE(bounds.min.z, -paint.halfAlong - 1e-4f);
  }
}

// Drawn from its middle: every triangle faces the origin, or the camera
// inside would cull it. The colour deepens towards blue overhead.
TEST(SkyDome, FacesItsMiddleAndDeepensOverhead) {
  const std::string file = std::string(citymodels::kSkyDome) + ".glb";
  const tinygltf::Model model = LoadModel(file);
  ASSERT_EQ(model.meshes.size(), 1u);
  const tinygltf::Primitive& primitive = model.meshes[0].primitives.at(0);
  ASSERT_TRUE(primitive.attributes.count("COLOR_0"));
  const std::vector<glm::vec3> positions = testing::Positions(model, primitive);
  const std::vector<glm::vec3> colours =
      testing::ReadVec3(model, primitive.attributes.at("COLOR_0"));
  const std::vector<std::uint32_t> indices = testing::ReadIndices(model, primitive);
  for (std::size_t i = 0; i < indices.size(); i += 3) {
    const glm::vec3 a = positions[indices[i]], b = positions[indices[i + 1]],
                    c = positions[indices[i + 2]];
    ASSERT_LT(glm::dot(glm::cross(b - a, c - a), a + b + c), 0.0f) << "triangle " << i / 3;
  }
  std::map<float, glm::vec3> byHeight;
  for (std::size_t i = 0; i < positions.size(); ++i) byHeight[positions[i].y] = colours[i];
  const glm::vec3 horizon = byHeight.lower_bound(0.0f)->second;
  const glm::vec3 overhead = byHeight.rbegin()->second;
  EXPECT_GT(byHeight.rbegin()->first, 0.99f);
  EXPECT_LT(overhead.r + overhead.g, horizon.r + horizon.g);
  EXPECT_GT(overhead.b, overhead.r + 0.3f);
}

}  // namespace
}  // namespace curbside
