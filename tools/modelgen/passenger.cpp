/*
 * Builds the passenger figure out of boxes and poses it with two animations. BuildPassenger
 * registers the materials, adds the body parts as nodes under a common root, keeps the indices of
 * the moving ones in Limbs and hands them to Cycle, which samples a pose function into keys.
 * Everything is drawn at the usual size; Scale then stretches the finished model to the look, so
 * it has to run last.
 */
#include "tools/modelgen/passenger.h"

#include <array>
#include <cmath>
#include <numbers>

#include "tools/modelgen/mesh_builder.h"

namespace modelgen {

namespace {

// The joints fit the boxes below: the torso's neck ends at 0.9 + 0.62 = 1.52, where the head
// starts, and the hair's top at 1.52 + 0.26 gives kUsualHeight, 1.78.
constexpr float kHipHeight = 0.9f;
constexpr float kShoulderHeight = 1.44f;
constexpr float kNeckHeight = 1.52f;
constexpr float kHipX = 0.1f;
constexpr float kShoulderX = 0.26f;
constexpr int kKeysPerCycle = 8;
constexpr float kUsualHeight = 1.78f;  // the figure as its parts are drawn

struct Palette {
  int skin, shirt, trousers, shoes, hair;
};

Mesh BuildTorso(const Palette& p) {
  MeshBuilder torso("Torso");
  torso.Box({-0.2f, 0.0f, -0.12f}, {0.2f, 0.56f, 0.12f}, p.shirt);
  torso.Box({-0.05f, 0.56f, -0.05f}, {0.05f, 0.62f, 0.05f}, p.skin);
  return std::move(torso).Build();
}

Mesh BuildHead(const Palette& p) {
  MeshBuilder head("Head");
  head.Box({-0.11f, 0.0f, -0.12f}, {0.11f, 0.24f, 0.12f}, p.skin);
  // Slightly wider than the head so that it covers the skin at the sides and back, and 0.03
  // shorter at the front (-z), which leaves the face clear.
  head.Box({-0.115f, 0.17f, -0.09f}, {0.115f, 0.26f, 0.125f}, p.hair);
  head.Box({-0.02f, 0.08f, -0.15f}, {0.02f, 0.13f, -0.12f}, p.skin);
  return std::move(head).Build();
}

// Hangs from the shoulder at its origin.
Mesh BuildArm(const Palette& p) {
  MeshBuilder arm("Arm");
  arm.Box({-0.055f, -0.3f, -0.06f}, {0.055f, 0.02f, 0.06f}, p.shirt);
  arm.Box({-0.045f, -0.62f, -0.05f}, {0.045f, -0.3f, 0.05f}, p.skin);
  return std::move(arm).Build();
}

// Hangs from the hip at its origin; the shoe's toe points forward.
Mesh BuildLeg(const Palette& p) {
  MeshBuilder leg("Leg");
  leg.Box({-0.07f, -0.82f, -0.08f}, {0.07f, 0.0f, 0.08f}, p.trousers);
  // The leg is as long as the hip is high, so the soles rest at y = 0.
  leg.Box({-0.075f, -kHipHeight, -0.17f}, {0.075f, -0.82f, 0.08f}, p.shoes);
  return std::move(leg).Build();
}

struct Limbs {
  int head, armL, armR, legL, legR;
};

glm::quat AboutX(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f));
}
glm::quat AboutY(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

// One cycle of `seconds`, keyed evenly; `pose` gives the rotations of head,
// ArmL, ArmR, LegL and LegR at a phase in [0, 1).
template <typename Pose>
Animation Cycle(std::string name, float seconds, const Limbs& limbs, Pose pose) {
  Animation animation{.name = std::move(name), .times = {}, .tracks = {}};
  // This order must match that of the array `pose` returns, since rotations go to tracks by
  // position.
  for (int node : {limbs.head, limbs.armL, limbs.armR, limbs.legL, limbs.legR}) {
    animation.tracks.push_back({.node = node, .rotations = {}});
  }
  for (int key = 0; key <= kKeysPerCycle; ++key) {
    // The modulo gives the ninth key phase 0 again, so the loop closes on exactly the first pose
    // instead of a sine rounded near zero; its time is still the full `seconds`.
    const float phase = static_cast<float>(key % kKeysPerCycle) / kKeysPerCycle;
    animation.times.push_back(seconds * static_cast<float>(key) / kKeysPerCycle);
    const std::array<glm::quat, 5> rotations = pose(phase);
    for (std::size_t i = 0; i < rotations.size(); ++i) {
      animation.tracks[i].rotations.push_back(rotations[i]);
    }
  }
  return animation;
}

float Wave(float phase) {
  return std::sin(2.0f * std::numbers::pi_v<float> * phase);
}

// Stretches the figure, its parts and joints alike, so that the limbs still
// hang from their joints; the normals of the stretched faces turn to match.
void Scale(Model& model, glm::vec3 scale) {
  for (Mesh& mesh : model.meshes) {
    for (MeshPart& part : mesh.parts) {
      for (glm::vec3& position : part.positions) position *= scale;
      // Normals divide by the scale where positions multiply, which keeps them perpendicular to a
      // stretched slope; no factor may be zero.
      for (glm::vec3& normal : part.normals) normal = glm::normalize(normal / scale);
    }
  }
  for (Node& node : model.nodes) node.translation *= scale;
}

}  // namespace

const std::vector<PassengerLook>& PassengerLooks() {
  // Fields follow PassengerLook: file, height, breadth, then skin, shirt, trousers and hair. The
  // four colours share a type, so a swapped pair would still compile.
  static const std::vector<PassengerLook> looks = {
      {"passenger_0.glb",
       1.78f,
       1.0f,
       {0.87f, 0.67f, 0.52f, 1},
       {0.2f, 0.45f, 0.78f, 1},
       {0.2f, 0.22f, 0.3f, 1},
       {0.22f, 0.13f, 0.07f, 1}},
      {"passenger_1.glb",
       1.64f,
       0.9f,
       {0.55f, 0.36f, 0.24f, 1},
       {0.86f, 0.3f, 0.3f, 1},
       {0.15f, 0.15f, 0.17f, 1},
       {0.06f, 0.05f, 0.05f, 1}},
      {"passenger_2.glb",
       1.88f,
       1.05f,
       {0.95f, 0.8f, 0.68f, 1},
       {0.3f, 0.62f, 0.35f, 1},
       {0.55f, 0.45f, 0.3f, 1},
       {0.85f, 0.7f, 0.35f, 1}},
      {"passenger_3.glb",
       1.7f,
       1.28f,
       {0.76f, 0.56f, 0.4f, 1},
       {0.93f, 0.72f, 0.2f, 1},
       {0.25f, 0.3f, 0.45f, 1},
       {0.35f, 0.35f, 0.36f, 1}},
      {"passenger_4.glb",
       1.62f,
       0.95f,
       {0.4f, 0.26f, 0.17f, 1},
       {0.62f, 0.35f, 0.72f, 1},
       {0.12f, 0.12f, 0.14f, 1},
       {0.1f, 0.07f, 0.05f, 1}},
      {"passenger_5.glb",
       1.84f,
       1.15f,
       {0.9f, 0.72f, 0.6f, 1},
       {0.92f, 0.92f, 0.9f, 1},
       {0.3f, 0.2f, 0.15f, 1},
       {0.5f, 0.3f, 0.15f, 1}},
  };
  return looks;
}

Model BuildPassenger(const PassengerLook& look) {
  Model model;
  const Palette p{
      .skin = model.AddMaterial({"Skin", look.skin, 0.0f, 0.8f, {}}),
      .shirt = model.AddMaterial({"Shirt", look.shirt, 0.0f, 0.9f, {}}),
      .trousers = model.AddMaterial({"Trousers", look.trousers, 0.0f, 0.9f, {}}),
      .shoes = model.AddMaterial({"Shoes", {0.1f, 0.08f, 0.07f, 1.0f}, 0.0f, 0.6f, {}}),
      .hair = model.AddMaterial({"Hair", look.hair, 0.0f, 0.9f, {}}),
  };
  const int root = model.AddNode("Passenger", Model::kRoot);
  model.AddNode("Torso", root, glm::vec3(0, kHipHeight, 0), model.AddMesh(BuildTorso(p)));
  Limbs limbs{};
  limbs.head =
      model.AddNode("Head", root, glm::vec3(0, kNeckHeight, 0), model.AddMesh(BuildHead(p)));
  // One mesh serves both sides because it is symmetric in x. Scale walks the meshes, not the
  // nodes, so the shared one is stretched only once.
  const int arm = model.AddMesh(BuildArm(p));
  limbs.armL = model.AddNode("ArmL", root, glm::vec3(-kShoulderX, kShoulderHeight, 0), arm);
  limbs.armR = model.AddNode("ArmR", root, glm::vec3(kShoulderX, kShoulderHeight, 0), arm);
  const int leg = model.AddMesh(BuildLeg(p));
  limbs.legL = model.AddNode("LegL", root, glm::vec3(-kHipX, kHipHeight, 0), leg);
  limbs.legR = model.AddNode("LegR", root, glm::vec3(kHipX, kHipHeight, 0), leg);

  // Arms swing against the legs on the same side, as in a stride.
  model.animations.push_back(Cycle("Walk", kWalkCycleSeconds, limbs, [](float phase) {
    const float s = Wave(phase);
    // At phase 0.25 the wave is 1: the left leg is 28 degrees forward and the left arm 22 back,
    // the right side the reverse. The head's constant track is there because Cycle expects five
    // rotations.
    return std::array<glm::quat, 5>{AboutY(0.0f), AboutX(-22.0f * s), AboutX(22.0f * s),
                                    AboutX(28.0f * s), AboutX(-28.0f * s)};
  }));
  // Standing: a slow look around and a little sway of the arms.
  model.animations.push_back(Cycle("Idle", kIdleCycleSeconds, limbs, [](float phase) {
    const float s = Wave(phase);
    return std::array<glm::quat, 5>{AboutY(8.0f * s), AboutX(4.0f * s), AboutX(-4.0f * s),
                                    AboutX(0.0f), AboutX(0.0f)};
  }));
  // passenger_2 gets 1.88 / 1.78, about 1.056, in height and 1.05 in both width and depth.
  Scale(model, {look.breadth, look.height / kUsualHeight, look.breadth});
  return model;
}

}  // namespace modelgen
