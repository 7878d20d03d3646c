#include "tools/modelgen/pedestrians.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "tools/modelgen/mesh_builder.h"

namespace modelgen {

namespace {

constexpr float kLegLength = 0.9f;
constexpr float kStride = 20.0f;    // degrees each leg swings from upright
constexpr float kArmSwing = 16.0f;  // the free arm, against its leg
constexpr float kShoulderBelowTop = 0.34f;
constexpr float kShoulderX = 0.26f;
constexpr float kHipX = 0.1f;

struct Palette {
  int skin, coat, trousers, shoes, hair, bag;
};

// Turns a part built hanging from its joint about the joint's x axis; a
// positive angle swings it forward (-z).
Mesh Swung(Mesh mesh, float degrees) {
  const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f));
  for (MeshPart& part : mesh.parts) {
    for (glm::vec3& position : part.positions) position = turn * position;
    for (glm::vec3& normal : part.normals) normal = turn * normal;
  }
  return mesh;
}

float Lowest(const Mesh& mesh) {
  float lowest = 0.0f;
  for (const MeshPart& part : mesh.parts) {
    for (glm::vec3 position : part.positions) lowest = std::min(lowest, position.y);
  }
  return lowest;
}

Mesh BuildLeg(const Palette& p, float degrees) {
  MeshBuilder leg("Leg");
  leg.Box({-0.07f, -kLegLength + 0.08f, -0.08f}, {0.07f, 0.0f, 0.08f}, p.trousers);
  leg.Box({-0.075f, -kLegLength, -0.17f}, {0.075f, -kLegLength + 0.08f, 0.08f}, p.shoes);
  return Swung(std::move(leg).Build(), degrees);
}

Mesh BuildArm(const Palette& p, float degrees, bool carrying) {
  MeshBuilder arm(carrying ? "ArmWithBag" : "Arm");
  arm.Box({-0.06f, -0.32f, -0.065f}, {0.06f, 0.02f, 0.065f}, p.coat);
  arm.Box({-0.045f, -0.62f, -0.05f}, {0.045f, -0.32f, 0.05f}, p.skin);
  if (carrying) {
    arm.Box({-0.012f, -0.7f, -0.012f}, {0.012f, -0.6f, 0.012f}, p.bag);  // the handle
    arm.Box({-0.07f, -0.96f, -0.17f}, {0.07f, -0.7f, 0.17f}, p.bag);
  }
  return Swung(std::move(arm).Build(), degrees);
}

// Coat from the shoulders to below the hips, and the neck above it.
Mesh BuildTorso(const Palette& p, float hip) {
  MeshBuilder torso("Torso");
  const float shoulder = kPedestrianHeight - kShoulderBelowTop;
  torso.Box({-0.21f, hip - 0.2f, -0.13f}, {0.21f, shoulder + 0.04f, 0.13f}, p.coat);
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

glm::vec4 Rgb(float r, float g, float b) {
  return {r, g, b, 1.0f};
}

}  // namespace

// Coats in the muted colours of a city street, against the passengers'
// bright shirts.
const std::vector<PedestrianLook>& PedestrianLooks() {
  static const std::vector<PedestrianLook> looks = {
      {"pedestrian_0.glb", Rgb(0.86f, 0.68f, 0.54f), Rgb(0.27f, 0.27f, 0.29f),
       Rgb(0.17f, 0.18f, 0.22f), Rgb(0.2f, 0.13f, 0.08f), Rgb(0.36f, 0.22f, 0.12f)},
      {"pedestrian_1.glb", Rgb(0.5f, 0.34f, 0.23f), Rgb(0.6f, 0.49f, 0.33f),
       Rgb(0.12f, 0.12f, 0.13f), Rgb(0.05f, 0.04f, 0.04f), Rgb(0.1f, 0.1f, 0.11f)},
      {"pedestrian_2.glb", Rgb(0.94f, 0.79f, 0.68f), Rgb(0.15f, 0.19f, 0.31f),
       Rgb(0.5f, 0.44f, 0.34f), Rgb(0.78f, 0.64f, 0.36f), Rgb(0.55f, 0.16f, 0.14f)},
      {"pedestrian_3.glb", Rgb(0.72f, 0.53f, 0.38f), Rgb(0.35f, 0.37f, 0.23f),
       Rgb(0.22f, 0.2f, 0.18f), Rgb(0.3f, 0.3f, 0.31f), Rgb(0.2f, 0.24f, 0.32f)},
      {"pedestrian_4.glb", Rgb(0.38f, 0.25f, 0.16f), Rgb(0.42f, 0.16f, 0.18f),
       Rgb(0.16f, 0.16f, 0.18f), Rgb(0.08f, 0.06f, 0.05f), Rgb(0.62f, 0.55f, 0.42f)},
      {"pedestrian_5.glb", Rgb(0.9f, 0.73f, 0.62f), Rgb(0.24f, 0.35f, 0.37f),
       Rgb(0.3f, 0.24f, 0.2f), Rgb(0.46f, 0.28f, 0.14f), Rgb(0.14f, 0.13f, 0.12f)},
  };
  return looks;
}

Model BuildPedestrian(const PedestrianLook& look) {
  Model model;
  const Palette p{
      .skin = model.AddMaterial({"Skin", look.skin, 0.0f, 0.8f, {}}),
      .coat = model.AddMaterial({"Coat", look.coat, 0.0f, 0.9f, {}}),
      .trousers = model.AddMaterial({"Trousers", look.trousers, 0.0f, 0.9f, {}}),
      .shoes = model.AddMaterial({"Shoes", {0.1f, 0.08f, 0.07f, 1.0f}, 0.0f, 0.6f, {}}),
      .hair = model.AddMaterial({"Hair", look.hair, 0.0f, 0.9f, {}}),
      .bag = model.AddMaterial({"Bag", look.bag, 0.0f, 0.7f, {}}),
  };
  Mesh legL = BuildLeg(p, kStride);
  Mesh legR = BuildLeg(p, -kStride);
  const float hip = -std::min(Lowest(legL), Lowest(legR));  // both soles on the ground
  const float shoulder = kPedestrianHeight - kShoulderBelowTop;
  const int root = model.AddNode("Pedestrian", Model::kRoot);
  model.AddNode("Torso", root, glm::vec3(0.0f), model.AddMesh(BuildTorso(p, hip)));
  model.AddNode("Head", root, glm::vec3(0.0f, kPedestrianHeight - 0.24f, 0.0f),
                model.AddMesh(BuildHead(p)));
  // The left leg strides forward, the left arm back; the bag hand swings little.
  model.AddNode("LegL", root, glm::vec3(-kHipX, hip, 0.0f), model.AddMesh(std::move(legL)));
  model.AddNode("LegR", root, glm::vec3(kHipX, hip, 0.0f), model.AddMesh(std::move(legR)));
  model.AddNode("ArmL", root, glm::vec3(-kShoulderX, shoulder, 0.0f),
                model.AddMesh(BuildArm(p, -kArmSwing, false)));
  model.AddNode("ArmR", root, glm::vec3(kShoulderX, shoulder, 0.0f),
                model.AddMesh(BuildArm(p, 0.3f * kArmSwing, true)));
  return model;
}

}  // namespace modelgen
