/*
 * Builds the street props: a tree, a lamp post and the two kinds of marker. Each function
 * registers its materials, assembles solids upwards from y = 0 and returns a finished model. The
 * tree and the lamp post become a single node through SingleMesh, while a marker keeps its arrow
 * and bay as separate nodes under one root.
 */
#include "tools/modelgen/props.h"

#include <array>
#include <string>

#include "tools/modelgen/mesh_builder.h"

namespace modelgen {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

}  // namespace

Model BuildTree() {
  Model model;
  const int bark = model.AddMaterial({"Bark", {0.4f, 0.27f, 0.16f, 1.0f}, 0.0f, 0.9f, {}});
  const int leaves = model.AddMaterial({"Leaves", {0.24f, 0.52f, 0.2f, 1.0f}, 0.0f, 0.8f, {}});
  MeshBuilder mesh("Tree");
  mesh.Cylinder({0.0f, 1.6f, 0.0f}, kUp, 0.16f, 3.2f, 6, bark);
  // The trunk ends at 3.2 and both leaf spheres reach down to 3.1 (4.95 - 1.85 and 4.2 - 1.1), so
  // trunk and crown overlap in height.
  mesh.Sphere({0.0f, 4.95f, 0.0f}, 1.85f, 8, 5, leaves);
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
  mesh.Cylinder({0.0f, 2.3f, 0.0f}, kUp, 0.07f, 4.6f, 8, metal);
  // The lantern sits on the pole's top at 2.3 + 4.6 / 2 = 4.6; only its material has an emissive
  // colour.
  mesh.Box({-0.22f, 4.6f, -0.22f}, {0.22f, 5.0f, 0.22f}, light);
  mesh.Box({-0.28f, 5.0f, -0.28f}, {0.28f, 5.12f, 0.28f}, metal);
  return SingleMesh("LampPost", std::move(model), std::move(mesh));
}

Model BuildMarker(MarkerKind kind) {
  Model model;
  const bool pickUp = kind == MarkerKind::kPickUp;
  const glm::vec3 colour = pickUp ? glm::vec3(0.15f, 0.85f, 0.3f) : glm::vec3(1.0f, 0.45f, 0.1f);
  const int paint =
      model.AddMaterial({pickUp ? "PickUp" : "DropOff", {colour, 1.0f}, 0.0f, 0.6f, 0.6f * colour});
  constexpr glm::vec3 kThickness{0.0f, 0.03f, 0.0f};

  MeshBuilder arrow("Arrow");
  const std::array<glm::vec3, 4> shaft = {
      {{-0.35f, 0.0f, -0.2f}, {0.35f, 0.0f, -0.2f}, {0.35f, 0.0f, 1.6f}, {-0.35f, 0.0f, 1.6f}}};
  // The tip at z = -1.6 makes the arrow point along -z; the head's base meets the shaft at z =
  // -0.2.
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
    // Box needs the smaller corner first, or its faces would turn inwards. For side -1, outer is
    // -1.3 and inner -1.18; for side 1 the order is reversed. The side strips stop where the end
    // lines begin, so they do not overlap.
    bay.Box({std::min(inner, outer), 0.0f, -kHalfLength + kLine},
            {std::max(inner, outer), 0.02f, kHalfLength - kLine}, paint);
  }

  const int root = model.AddNode(pickUp ? "PickUpMarker" : "DropOffMarker", Model::kRoot);
  model.AddNode("Arrow", root, glm::vec3(0.0f), model.AddMesh(std::move(arrow).Build()));
  model.AddNode("Bay", root, glm::vec3(0.0f), model.AddMesh(std::move(bay).Build()));
  return model;
}

}  // namespace modelgen
