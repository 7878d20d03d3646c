/*
 * Builds a walker as separate small models: a body, a leg, an arm and an arm with a bag.
 * BuildPedestrianPart first registers the materials that the part wears, then builds its boxes
 * with those indices and puts them under one root node. PedestrianPartFile names the file for a
 * look and part. Legs and arms are modelled from their joint downwards, while the torso is
 * modelled at standing height.
 */
#include "tools/modelgen/pedestrians.h"

#include "tools/modelgen/mesh_builder.h"

namespace modelgen {

namespace {

constexpr float kLegLength = 0.9f;
constexpr float kShoulderBelowTop = 0.34f;

// Each part carries only the cloths it wears, so a coat or a bag is found
// by its material's name in the part that shows it.
struct Palette {
  // -1 marks a material the part does not have. MeshBuilder accepts any index, so a builder must
  // use only those that AddMaterials sets for its part.
  int skin = -1, coat = -1, trousers = -1, shoes = -1, hair = -1, bag = -1;
};

Palette AddMaterials(Model& model, const PedestrianLook& look, PedestrianPart part) {
  // The body gets skin, coat and hair; a leg trousers and shoes; an arm skin and coat, plus the
  // bag when it carries one.
  const bool body = part == PedestrianPart::kBody;
  const bool leg = part == PedestrianPart::kLeg;
  Palette p;
  if (!leg) p.skin = model.AddMaterial({"Skin", look.skin, 0.0f, 0.8f, {}});
  if (!leg) p.coat = model.AddMaterial({"Coat", look.coat, 0.0f, 0.9f, {}});
  if (leg) p.trousers = model.AddMaterial({"Trousers", look.trousers, 0.0f, 0.9f, {}});
  if (leg) p.shoes = model.AddMaterial({"Shoes", {0.1f, 0.08f, 0.07f, 1.0f}, 0.0f, 0.6f, {}});
  if (body) p.hair = model.AddMaterial({"Hair", look.hair, 0.0f, 0.9f, {}});
  if (part == PedestrianPart::kBagArm) p.bag = model.AddMaterial({"Bag", look.bag, 0.0f, 0.7f, {}});
  return p;
}

// Hangs from the hip at its origin down to the sole.
Mesh BuildLeg(const Palette& p) {
  MeshBuilder leg("Leg");
  leg.Box({-0.07f, -kLegLength + 0.08f, -0.08f}, {0.07f, 0.0f, 0.08f}, p.trousers);
  leg.Box({-0.075f, -kLegLength, -0.17f}, {0.075f, -kLegLength + 0.08f, 0.08f}, p.shoes);
  return std::move(leg).Build();
}

// Hangs from the shoulder at its origin.
Mesh BuildArm(const Palette& p, bool carrying) {
  MeshBuilder arm(carrying ? "ArmWithBag" : "Arm");
  arm.Box({-0.06f, -0.32f, -0.065f}, {0.06f, 0.0f, 0.065f}, p.coat);
  arm.Box({-0.045f, -0.62f, -0.05f}, {0.045f, -0.32f, 0.05f}, p.skin);
  // The handle starts 0.02 above the hand's lower end at -0.62, so the two overlap, and ends at
  // -0.7, where the bag begins. The bag is long in z, the way the figure faces, and narrow in x.
  if (carrying) {
    arm.Box({-0.012f, -0.7f, -0.012f}, {0.012f, -0.6f, 0.012f}, p.bag);  // the handle
    arm.Box({-0.07f, -0.96f, -0.17f}, {0.07f, -0.7f, 0.17f}, p.bag);
  }
  return std::move(arm).Build();
}

// Coat from the shoulders to below the hips, and the neck above it.
Mesh BuildTorso(const Palette& p) {
  MeshBuilder torso("Torso");
  // 1.78 - 0.34 = 1.44. The coat runs from 0.7 to 1.48 and the neck on to 1.54, where AddBody sets
  // the head.
  const float shoulder = kPedestrianHeight - kShoulderBelowTop;
  torso.Box({-0.21f, kLegLength - 0.2f, -0.13f}, {0.21f, shoulder + 0.04f, 0.13f}, p.coat);
  torso.Box({-0.05f, shoulder + 0.04f, -0.05f}, {0.05f, shoulder + 0.1f, 0.05f}, p.skin);
  return std::move(torso).Build();
}

Mesh BuildHead(const Palette& p) {
  MeshBuilder head("Head");
  head.Box({-0.11f, 0.0f, -0.12f}, {0.11f, 0.24f, 0.12f}, p.skin);
  head.Box({-0.115f, 0.16f, -0.09f}, {0.115f, 0.24f, 0.125f}, p.hair);
  head.Box({-0.02f, 0.08f, -0.15f}, {0.02f, 0.13f, -0.12f}, p.skin);
  return std::move(head).Build();
}

void AddBody(Model& model, const Palette& p) {
  const int root = model.AddNode("Pedestrian", Model::kRoot);
  model.AddNode("Torso", root, glm::vec3(0.0f), model.AddMesh(BuildTorso(p)));
  model.AddNode("Head", root, glm::vec3(0.0f, kPedestrianHeight - 0.24f, 0.0f),
                model.AddMesh(BuildHead(p)));
}

glm::vec4 Rgb(float r, float g, float b) {
  return {r, g, b, 1.0f};
}

}  // namespace

// Coats in the muted colours of a city street, against the passengers'
// bright shirts.
const std::vector<PedestrianLook>& PedestrianLooks() {
  // Colours run skin, coat, trousers, hair, bag, all of one type, so only their order tells them
  // apart. The list is built on the first call and later calls return the same one.
  static const std::vector<PedestrianLook> looks = {
      {"pedestrian_0", Rgb(0.86f, 0.68f, 0.54f), Rgb(0.27f, 0.27f, 0.29f), Rgb(0.17f, 0.18f, 0.22f),
       Rgb(0.2f, 0.13f, 0.08f), Rgb(0.36f, 0.22f, 0.12f)},
      {"pedestrian_1", Rgb(0.5f, 0.34f, 0.23f), Rgb(0.6f, 0.49f, 0.33f), Rgb(0.12f, 0.12f, 0.13f),
       Rgb(0.05f, 0.04f, 0.04f), Rgb(0.1f, 0.1f, 0.11f)},
      {"pedestrian_2", Rgb(0.94f, 0.79f, 0.68f), Rgb(0.15f, 0.19f, 0.31f), Rgb(0.5f, 0.44f, 0.34f),
       Rgb(0.78f, 0.64f, 0.36f), Rgb(0.55f, 0.16f, 0.14f)},
      {"pedestrian_3", Rgb(0.72f, 0.53f, 0.38f), Rgb(0.35f, 0.37f, 0.23f), Rgb(0.22f, 0.2f, 0.18f),
       Rgb(0.3f, 0.3f, 0.31f), Rgb(0.2f, 0.24f, 0.32f)},
      {"pedestrian_4", Rgb(0.38f, 0.25f, 0.16f), Rgb(0.42f, 0.16f, 0.18f), Rgb(0.16f, 0.16f, 0.18f),
       Rgb(0.08f, 0.06f, 0.05f), Rgb(0.62f, 0.55f, 0.42f)},
      {"pedestrian_5", Rgb(0.9f, 0.73f, 0.62f), Rgb(0.24f, 0.35f, 0.37f), Rgb(0.3f, 0.24f, 0.2f),
       Rgb(0.46f, 0.28f, 0.14f), Rgb(0.14f, 0.13f, 0.12f)},
  };
  return looks;
}

// Joins the look's name and a suffix for the part: pedestrian_2 with kBagArm gives
// pedestrian_2_bag_arm.glb.
std::string PedestrianPartFile(const PedestrianLook& look, PedestrianPart part) {
  switch (part) {
    case PedestrianPart::kBody:
      return look.name + ".glb";
    case PedestrianPart::kLeg:
      return look.name + "_leg.glb";
    case PedestrianPart::kArm:
      return look.name + "_arm.glb";
    case PedestrianPart::kBagArm:
      return look.name + "_bag_arm.glb";
  }
  // Reached only by a value outside the enum, which yields an empty name.
  return {};
}

Model BuildPedestrianPart(const PedestrianLook& look, PedestrianPart part) {
  Model model;
  const Palette p = AddMaterials(model, look, part);
  switch (part) {
    case PedestrianPart::kBody:
      AddBody(model, p);
      break;
    case PedestrianPart::kLeg:
      model.AddNode("Leg", Model::kRoot, glm::vec3(0.0f), model.AddMesh(BuildLeg(p)));
      break;
    case PedestrianPart::kArm:
    case PedestrianPart::kBagArm:
      // Both kinds of arm use the node name "Arm"; the mesh name, the bag and its material tell
      // them apart.
      model.AddNode("Arm", Model::kRoot, glm::vec3(0.0f),
                    model.AddMesh(BuildArm(p, part == PedestrianPart::kBagArm)));
      break;
  }
  return model;
}

}  // namespace modelgen
