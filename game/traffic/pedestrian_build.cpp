#include "game/traffic/pedestrian_build.h"

#include <array>
#include <string>

#include "game/traffic/pedestrian_stride.h"

namespace curbside {

namespace {

struct Build {
  float height;  // metres to the top of the head
  float width;   // across the shoulders
};

constexpr std::array<Build, kPedestrianBuilds> kBuilds{
    {{1.85f, 0.5f}, {1.6f, 0.44f}, {1.75f, 0.62f}, {1.25f, 0.36f}}};

// The generated walkers, one per set of clothes, are drawn at this height
// and breadth; each build stretches them. The limbs hang from these joints.
constexpr int kLooks = 6;
constexpr float kModelHeight = 1.78f;
constexpr float kModelWidth = 0.5f;
constexpr float kHipHeight = 0.9f;
constexpr float kHipX = 0.1f;
constexpr float kShoulderHeight = 1.44f;
constexpr float kShoulderX = 0.26f;

void AddModel(GameObject* object, const std::string& mesh) {
  object->AddComponent<MeshRenderer>()->mesh = mesh;
}

Transform* AddLimb(GameObject* figure, const char* name, glm::vec3 joint, const std::string& mesh) {
  GameObject* limb = GameObject::Create(name);
  limb->transform->SetParent(figure->transform, false);
  limb->transform->SetLocalPosition(joint);
  AddModel(limb, mesh);
  return limb->transform;
}

void AddFigure(GameObject* owner, const Build& shape, int clothes) {
  GameObject* figure = GameObject::Create("Figure");
  figure->transform->SetParent(owner->transform, false);
  const float breadth = shape.width / kModelWidth;
  figure->transform->SetLocalScale({breadth, shape.height / kModelHeight, breadth});
  const std::string look = "pedestrian_" + std::to_string(clothes % kLooks);
  AddModel(figure, look);
  auto* stride = figure->AddComponent<PedestrianStride>();
  // A leg swung forward reaches as far as the figure is stretched along
  // the walk, which is by its breadth.
  stride->legLength = kHipHeight * breadth;
  stride->legL = AddLimb(figure, "LegL", {-kHipX, kHipHeight, 0.0f}, look + "_leg");
  stride->legR = AddLimb(figure, "LegR", {kHipX, kHipHeight, 0.0f}, look + "_leg");
  stride->armL = AddLimb(figure, "ArmL", {-kShoulderX, kShoulderHeight, 0.0f}, look + "_arm");
  stride->armR = AddLimb(figure, "ArmR", {kShoulderX, kShoulderHeight, 0.0f}, look + "_bag_arm");
}

}  // namespace

GameObject* BuildPedestrian(Transform* parent, int build, int clothes) {
  const Build& shape = kBuilds[static_cast<std::size_t>(build % kPedestrianBuilds)];
  GameObject* person = GameObject::Create("Pedestrian");
  person->tag = "Pedestrian";
  if (parent) person->transform->SetParent(parent, false);
  auto* body = person->AddComponent<Rigidbody>();
  body->mass = 70.0f;
  body->isKinematic = true;
  body->useGravity = false;
  auto* box = person->AddComponent<BoxCollider>();
  box->SetSize({shape.width, shape.height, shape.width * 0.6f});
  box->SetCenter({0.0f, shape.height * 0.5f, 0.0f});
  AddFigure(person, shape, clothes);
  return person;
}

}  // namespace curbside
