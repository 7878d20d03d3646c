#include "game/traffic/pedestrian_build.h"

#include <array>
#include <string>

namespace curbside {

namespace {

struct Build {
  float height;  // metres to the top of the head
  float width;   // across the shoulders
};

constexpr std::array<Build, kPedestrianBuilds> kBuilds{
    {{1.85f, 0.5f}, {1.6f, 0.44f}, {1.75f, 0.62f}, {1.25f, 0.36f}}};

// The generated walkers, one per set of clothes, are drawn at this height
// and breadth; each build stretches them.
constexpr int kLooks = 6;
constexpr float kModelHeight = 1.78f;
constexpr float kModelWidth = 0.5f;

void AddFigure(GameObject* owner, const Build& shape, int clothes) {
  GameObject* figure = GameObject::Create("Figure");
  figure->transform->SetParent(owner->transform, false);
  const float breadth = shape.width / kModelWidth;
  figure->transform->SetLocalScale({breadth, shape.height / kModelHeight, breadth});
  auto* renderer = figure->AddComponent<MeshRenderer>();
  renderer->mesh = "pedestrian_" + std::to_string(clothes % kLooks);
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
