/*
 * Builds each prop from simple solids with fixed dimensions in metres. Every builder follows the
 * same path: add materials to a model, feed their indices to a MeshBuilder, then move the finished
 * mesh into the model. SingleMesh does that last step for props with one node; the marker does it
 * by hand because it needs two. Details on a wall stand a few centimetres proud of it, since
 * coplanar faces would flicker.
 */
#include "tools/modelgen/props.h"

#include <array>
#include <string>

#include "tools/modelgen/mesh_builder.h"

namespace modelgen {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Material indices, valid for the model that AddBuildingPalette filled.
struct BuildingPalette {
  int wall, window, roof, door;
};

BuildingPalette AddBuildingPalette(Model& model, glm::vec3 wall) {
  return BuildingPalette{
      .wall = model.AddMaterial({"Wall", {wall, 1.0f}, 0.0f, 0.9f, {}}),
      .window = model.AddMaterial(
          {"Window", {0.2f, 0.3f, 0.42f, 1.0f}, 0.4f, 0.15f, {0.05f, 0.06f, 0.08f}}),
      .roof = model.AddMaterial({"Roof", {0.35f, 0.35f, 0.37f, 1.0f}, 0.0f, 0.9f, {}}),
      .door = model.AddMaterial({"Door", {0.36f, 0.22f, 0.12f, 1.0f}, 0.0f, 0.7f, {}}),
  };
}

// Takes the model by value and returns it, so the material indices already stored in the mesh keep
// their meaning.
Model SingleMesh(std::string name, Model model, MeshBuilder mesh) {
  model.AddNode(std::move(name), Model::kRoot, glm::vec3(0.0f),
                model.AddMesh(std::move(mesh).Build()));
  return model;
}

// Window bands round a building of half extents `half`, one per floor from
// `firstFloor`, each `height` tall starting `sill` above its floor.
void AddWindowBands(MeshBuilder& mesh, glm::vec2 half, int firstFloor, int floors,
                    float floorHeight, float sill, float height, int material) {
  // `floors` is the total count and the loop stops before it. The tower passes 1 and 9, giving
  // eight bands: the first spans 5.2 to 7.4 m, the last 33.2 to 35.4 m, under the wall top at 36.
  // Starting at 1 leaves the ground floor free for the entrance.
  for (int floor = firstFloor; floor < floors; ++floor) {
    const float y = static_cast<float>(floor) * floorHeight + sill;
    mesh.Box({-half.x - 0.02f, y, -half.y - 0.02f}, {half.x + 0.02f, y + height, half.y + 0.02f},
             material, false);
  }
}

}  // namespace

Model BuildTower() {
  Model model;
  const BuildingPalette p = AddBuildingPalette(model, {0.62f, 0.64f, 0.68f});
  MeshBuilder mesh("Tower");
  mesh.Box({-6.0f, 0.0f, -6.0f}, {6.0f, 36.0f, 6.0f}, p.wall);
  AddWindowBands(mesh, {6.0f, 6.0f}, 1, 9, 4.0f, 1.2f, 2.2f, p.window);
  // The entrance glass stands 6 cm in front of the wall, and its back is sunk 10 cm inside it.
  mesh.Box({-2.0f, 0.0f, -6.06f}, {2.0f, 3.2f, -5.9f}, p.window);
  mesh.Box({-4.0f, 36.0f, -4.0f}, {4.0f, 38.0f, 4.0f}, p.roof);
  return SingleMesh("Tower", std::move(model), std::move(mesh));
}

Model BuildBlock() {
  Model model;
  const BuildingPalette p = AddBuildingPalette(model, {0.78f, 0.62f, 0.48f});
  MeshBuilder mesh("Block");
  mesh.Box({-8.0f, 0.0f, -6.0f}, {8.0f, 15.0f, 6.0f}, p.wall);
  // Three bands, the highest from 11.9 to 13.4 m, below the roof slab at 15.
  AddWindowBands(mesh, {8.0f, 6.0f}, 1, 4, 3.6f, 1.1f, 1.5f, p.window);
  mesh.Box({-1.0f, 0.0f, -6.06f}, {1.0f, 2.4f, -5.9f}, p.door);
  // The slab overhangs the walls by 15 cm on all sides.
  mesh.Box({-8.15f, 15.0f, -6.15f}, {8.15f, 15.4f, 6.15f}, p.roof);
  return SingleMesh("Block", std::move(model), std::move(mesh));
}

Model BuildShop() {
  Model model;
  const BuildingPalette p = AddBuildingPalette(model, {0.92f, 0.9f, 0.84f});
  const int sign = model.AddMaterial({"ShopSign", {0.1f, 0.5f, 0.35f, 1.0f}, 0.0f, 0.6f, {}});
  const int stripes[2] = {
      model.AddMaterial({"AwningRed", {0.8f, 0.12f, 0.1f, 1.0f}, 0.0f, 0.9f, {}}),
      model.AddMaterial({"AwningWhite", {0.95f, 0.95f, 0.92f, 1.0f}, 0.0f, 0.9f, {}}),
  };
  MeshBuilder mesh("Shop");
  mesh.Box({-5.0f, 0.0f, -4.0f}, {5.0f, 4.5f, 4.0f}, p.wall);
  mesh.Box({-5.1f, 4.5f, -4.1f}, {5.1f, 4.7f, 4.1f}, p.roof);
  mesh.Box({-4.0f, 0.6f, -4.04f}, {2.0f, 2.6f, -3.96f}, p.window);
  mesh.Box({2.6f, 0.0f, -4.04f}, {4.0f, 2.4f, -3.96f}, p.door);
  // The sign starts at 3.3 m to stay above the awning, which meets the wall at 3.16 m.
  mesh.Box({-4.5f, 3.3f, -4.14f}, {4.5f, 4.2f, -4.0f}, sign);
  // The awning slopes down and out from the wall above the window and door.
  constexpr int kStripes = 6;
  constexpr float kAwningHalfWidth = 4.8f;
  // 9.6 m over six stripes is 1.6 m each: the first starts at x = -4.8 and the last ends at 4.8.
  const float stripeWidth = 2.0f * kAwningHalfWidth / kStripes;
  for (int i = 0; i < kStripes; ++i) {
    const float x = -kAwningHalfWidth + static_cast<float>(i) * stripeWidth;
    // A thin convex slab seen from the side, 6 cm thick measured vertically, dropping 0.5 m over a
    // reach of 1.4 m. It lies in a plane of constant x, so sweeping it along x gives square ends.
    const std::array<glm::vec3, 4> profile = {{
        {x, 3.1f, -4.0f},
        {x, 3.16f, -4.0f},
        {x, 2.66f, -5.4f},
        {x, 2.6f, -5.4f},
    }};
    mesh.Prism(profile, {stripeWidth, 0.0f, 0.0f}, stripes[i % 2]);
  }
  return SingleMesh("Shop", std::move(model), std::move(mesh));
}

Model BuildTree() {
  Model model;
  const int bark = model.AddMaterial({"Bark", {0.4f, 0.27f, 0.16f, 1.0f}, 0.0f, 0.9f, {}});
  const int leaves = model.AddMaterial({"Leaves", {0.24f, 0.52f, 0.2f, 1.0f}, 0.0f, 0.8f, {}});
  MeshBuilder mesh("Tree");
  // Cylinders are placed by their centre, so 1.6 with a length of 3.2 stands the trunk on the
  // ground.
  mesh.Cylinder({0.0f, 1.6f, 0.0f}, kUp, 0.16f, 3.2f, 6, bark);
  // The crown reaches from 3.1 to 6.8 m, overlapping the top of the trunk by 10 cm so that no gap
  // shows.
  mesh.Sphere({0.0f, 4.95f, 0.0f}, 1.85f, 8, 5, leaves);
  // An off-centre sphere that bulges out of the large one and breaks its round outline.
  mesh.Sphere({0.7f, 4.2f, 0.4f}, 1.1f, 7, 4, leaves);
  return SingleMesh("Tree", std::move(model), std::move(mesh));
}

Model BuildLampPost() {
  Model model;
  const int metal = model.AddMaterial({"Metal", {0.2f, 0.22f, 0.24f, 1.0f}, 0.6f, 0.4f, {}});
  const int light =
      model.AddMaterial({"Lamp", {1.0f, 0.93f, 0.7f, 1.0f}, 0.0f, 0.3f, {1.0f, 0.85f, 0.5f}});
  MeshBuilder mesh("LampPost");
  mesh.Cylinder({0.0f, 0.2f, 0.0f}, kUp, 0.15f, 0.4f, 8, metal);
  // The pole runs from the ground to 4.6 m, through the thicker foot. The lamp box begins where it
  // ends, and the cap sits on the lamp at 5 m.
  mesh.Cylinder({0.0f, 2.3f, 0.0f}, kUp, 0.07f, 4.6f, 8, metal);
  mesh.Box({-0.22f, 4.6f, -0.22f}, {0.22f, 5.0f, 0.22f}, light);
  mesh.Box({-0.28f, 5.0f, -0.28f}, {0.28f, 5.12f, 0.28f}, metal);
  return SingleMesh("LampPost", std::move(model), std::move(mesh));
}

Model BuildMarker(MarkerKind kind) {
  Model model;
  const bool pickUp = kind == MarkerKind::kPickUp;
  const glm::vec3 colour = pickUp ? glm::vec3(0.15f, 0.85f, 0.3f) : glm::vec3(1.0f, 0.45f, 0.1f);
  // The emissive colour is 0.6 of the base colour, so the paint keeps its hue when unlit.
  const int paint =
      model.AddMaterial({pickUp ? "PickUp" : "DropOff", {colour, 1.0f}, 0.0f, 0.6f, 0.6f * colour});
  constexpr glm::vec3 kThickness{0.0f, 0.03f, 0.0f};

  MeshBuilder arrow("Arrow");
  const std::array<glm::vec3, 4> shaft = {
      {{-0.35f, 0.0f, -0.2f}, {0.35f, 0.0f, -0.2f}, {0.35f, 0.0f, 1.6f}, {-0.35f, 0.0f, 1.6f}}};
  // The head meets the shaft at z = -0.2 and is wider, 1.8 m against 0.7 m. With the tip at -1.6
  // and the shaft's end at 1.6, the arrow is centred on the origin.
  const std::array<glm::vec3, 3> head = {
      {{-0.9f, 0.0f, -0.2f}, {0.9f, 0.0f, -0.2f}, {0.0f, 0.0f, -1.6f}}};
  arrow.Prism(shaft, kThickness, paint);
  arrow.Prism(head, kThickness, paint);

  MeshBuilder bay("Bay");
  constexpr float kHalfWidth = 1.3f;
  constexpr float kHalfLength = 2.8f;
  constexpr float kLine = 0.12f;
  bay.Box({-kHalfWidth, 0.0f, -kHalfLength}, {kHalfWidth, 0.02f, -kHalfLength + kLine}, paint);
  bay.Box({-kHalfWidth, 0.0f, kHalfLength - kLine}, {kHalfWidth, 0.02f, kHalfLength}, paint);
  for (float side : {-1.0f, 1.0f}) {
    const float outer = side * kHalfWidth;
    const float inner = side * (kHalfWidth - kLine);
    // Box needs its smaller x first, and which edge that is depends on the side: -1.3 is the outer
    // edge on the left, 1.18 the inner one on the right. The side lines stop where the end lines
    // begin, so they do not overlap at the corners.
    bay.Box({std::min(inner, outer), 0.0f, -kHalfLength + kLine},
            {std::max(inner, outer), 0.02f, kHalfLength - kLine}, paint);
  }

  // Arrow and bay are separate nodes under one root, so either can be moved or turned without the
  // other.
  const int root = model.AddNode(pickUp ? "PickUpMarker" : "DropOffMarker", Model::kRoot);
  model.AddNode("Arrow", root, glm::vec3(0.0f), model.AddMesh(std::move(arrow).Build()));
  model.AddNode("Bay", root, glm::vec3(0.0f), model.AddMesh(std::move(bay).Build()));
  return model;
}

}  // namespace modelgen
