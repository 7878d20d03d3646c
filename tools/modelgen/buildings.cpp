#include "tools/modelgen/buildings.h"

#include <array>

#include "tools/modelgen/mesh_builder.h"

namespace modelgen {

namespace {

using citymodels::BuildingKind;

constexpr float kSide = static_cast<float>(citymodels::kModelFootprint);
constexpr float kHalf = kSide * 0.5f;
constexpr float kFloor = static_cast<float>(citymodels::kStoreyHeight);
constexpr int kColumns = 4;                         // windows along each side
constexpr float kColumnSpacing = kSide / kColumns;  // metres between their middles
constexpr float kPaneOut = 0.04f;                   // glass stands this far off the wall
constexpr float kDoorOut = 0.08f;                   // and a door in front of it

struct Materials {
  int ledge, window, sky, door, roof;
};

Materials AddMaterials(Model& model, BuildingKind kind) {
  const glm::vec3 roof =
      kind == BuildingKind::kTerrace ? glm::vec3(0.62f, 0.3f, 0.24f) : glm::vec3(0.55f);
  return {
      .ledge = model.AddMaterial({"Ledge", {0.8f, 0.8f, 0.8f, 1.0f}, 0.0f, 0.9f, {}}),
      .window = model.AddMaterial({"Window", {0.2f, 0.27f, 0.38f, 1.0f}, 0.4f, 0.15f, {}}),
      .sky = model.AddMaterial({"WindowSky", {0.36f, 0.46f, 0.58f, 1.0f}, 0.4f, 0.15f, {}}),
      .door = model.AddMaterial({"Door", {0.3f, 0.18f, 0.1f, 1.0f}, 0.0f, 0.7f, {}}),
      .roof = model.AddMaterial({"Roof", {roof, 1.0f}, 0.0f, 0.9f, {}}),
  };
}

// Draws in metres, as the building stands, and stores the unit box the
// city scales.
class UnitBuilding {
 public:
  UnitBuilding(MeshBuilder& mesh, int storeys)
      : mesh_(mesh), height_(kFloor * static_cast<float>(storeys)) {}

  float height() const { return height_; }
  glm::vec3 Unit(glm::vec3 metres) const {
    return {metres.x / kSide, metres.y / height_ - 0.5f, metres.z / kSide};
  }
  void Box(glm::vec3 min, glm::vec3 max, int material, bool caps = true) {
    mesh_.Box(Unit(min), Unit(max), material, caps);
  }
  void Prism(std::span<const glm::vec3> outline, glm::vec3 extrusion, int material) {
    std::vector<glm::vec3> unit;
    for (glm::vec3 point : outline) unit.push_back(Unit(point));
    mesh_.Prism(unit, Unit(extrusion) + glm::vec3(0.0f, 0.5f, 0.0f), material);
  }
  // A rectangle on one side (axis 0: x, 2: z; side -1 or 1), `out` off the
  // wall, from `low` to `high` along the side (u) and up (y).
  void Pane(int axis, float side, glm::vec2 low, glm::vec2 high, float out, int material) {
    const int along = axis == 0 ? 2 : 0;
    std::array<glm::vec3, 4> corners{};
    const glm::vec2 uv[4] = {low, {high.x, low.y}, high, {low.x, high.y}};
    for (int k = 0; k < 4; ++k) {
      glm::vec3 corner(0.0f, uv[k].y, 0.0f);
      corner[axis] = side * (kHalf + out);
      corner[along] = uv[k].x;
      corners[static_cast<std::size_t>(k)] = Unit(corner);
    }
    glm::vec3 normal(0.0f);
    normal[axis] = side;
    mesh_.Face(corners, normal, material);
  }

 private:
  MeshBuilder& mesh_;
  float height_;
};

constexpr std::array<std::pair<int, float>, 4> kSides = {
    {{2, -1.0f}, {0, 1.0f}, {2, 1.0f}, {0, -1.0f}}};

float ColumnMiddle(int column) {
  return (static_cast<float>(column) - (kColumns - 1) * 0.5f) * kColumnSpacing;
}

// Some panes catch the sky; which ones is fixed per model so that it does
// not flicker, and varies from floor to floor.
int PaneMaterial(const Materials& m, int storey, int column, int side) {
  return (storey * 7 + column * 3 + side) % 5 == 0 ? m.sky : m.window;
}

void AddDoors(UnitBuilding& b, const Materials& m) {
  for (const auto& [axis, side] : kSides)
    b.Pane(axis, side, {-0.8f, 0.0f}, {0.8f, 2.3f}, kDoorOut, m.door);
}

// A window in every column of every floor on every side; the ground
// floor's middle, between the two inner columns, keeps the door.
void AddWindowRows(UnitBuilding& b, const Materials& m, int storeys, glm::vec2 size, float sill) {
  for (int storey = 0; storey < storeys; ++storey) {
    const float y = static_cast<float>(storey) * kFloor + sill;
    for (int s = 0; s < 4; ++s) {
      const auto [axis, side] = kSides[static_cast<std::size_t>(s)];
      for (int column = 0; column < kColumns; ++column) {
        const float u = ColumnMiddle(column);
        b.Pane(axis, side, {u - size.x * 0.5f, y}, {u + size.x * 0.5f, y + size.y}, kPaneOut,
               PaneMaterial(m, storey, column, s));
      }
    }
  }
}

void AddLedges(UnitBuilding& b, const Materials& m, int storeys) {
  for (int storey = 1; storey < storeys; ++storey) {
    const float y = static_cast<float>(storey) * kFloor;
    b.Box({-kHalf - 0.06f, y - 0.12f, -kHalf - 0.06f}, {kHalf + 0.06f, y + 0.12f, kHalf + 0.06f},
          m.ledge, false);
  }
}

// A ledge over the ground floor only: the rows of windows above mark the
// storeys, and a ledge at each would cost as many triangles as its windows.
void BuildFlats(UnitBuilding& b, const Materials& m, int storeys) {
  AddWindowRows(b, m, storeys, {1.4f, 1.6f}, 0.9f);
  AddLedges(b, m, std::min(storeys, 2));
  const float h = b.height();
  b.Box({-kHalf - 0.15f, h, -kHalf - 0.15f}, {kHalf + 0.15f, h + 0.7f, kHalf + 0.15f}, m.roof);
}

void BuildTerrace(UnitBuilding& b, const Materials& m, int storeys) {
  AddWindowRows(b, m, storeys, {1.2f, 1.8f}, 0.8f);
  AddLedges(b, m, std::min(storeys, 2));
  const float h = b.height();
  constexpr float kEaves = 0.4f;
  const std::array<glm::vec3, 3> gable = {{{-kHalf - kEaves, h, -kHalf - kEaves},
                                           {kHalf + kEaves, h, -kHalf - kEaves},
                                           {0.0f, h + 3.8f, -kHalf - kEaves}}};
  b.Prism(gable, {0.0f, 0.0f, kSide + 2.0f * kEaves}, m.roof);
}

// Bands of glass round every floor, the ground floor's the tallest.
void BuildOffice(UnitBuilding& b, const Materials& m, int storeys) {
  for (int storey = 0; storey < storeys; ++storey) {
    const float y = static_cast<float>(storey) * kFloor;
    const float low = storey == 0 ? 0.3f : 0.8f;
    b.Box({-kHalf - kPaneOut, y + low, -kHalf - kPaneOut},
          {kHalf + kPaneOut, y + 2.8f, kHalf + kPaneOut}, storey % 4 == 2 ? m.sky : m.window,
          false);
  }
  const float h = b.height();
  b.Box({-kHalf - 0.1f, h, -kHalf - 0.1f}, {kHalf + 0.1f, h + 0.4f, kHalf + 0.1f}, m.ledge);
  b.Box({-3.5f, h + 0.4f, -4.0f}, {3.0f, h + 3.0f, 2.5f}, m.roof);
}

}  // namespace

Model BuildBuilding(citymodels::BuildingModel building) {
  Model model;
  const Materials materials = AddMaterials(model, building.kind);
  MeshBuilder mesh("Building");
  UnitBuilding b(mesh, building.storeys);
  AddDoors(b, materials);
  switch (building.kind) {
    case BuildingKind::kFlats:
      BuildFlats(b, materials, building.storeys);
      break;
    case BuildingKind::kTerrace:
      BuildTerrace(b, materials, building.storeys);
      break;
    case BuildingKind::kOffice:
      BuildOffice(b, materials, building.storeys);
      break;
  }
  model.AddNode(citymodels::ModelName(building), Model::kRoot, glm::vec3(0.0f),
                model.AddMesh(std::move(mesh).Build()));
  return model;
}

}  // namespace modelgen
