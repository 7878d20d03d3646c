#include "game/traffic/pedestrian_build.h"

#include <array>

namespace curbside {

namespace {

struct Build {
  float height;  // metres to the top of the head
  float width;   // across the shoulders
};

constexpr std::array<Build, kPedestrianBuilds> kBuilds{
    {{1.85f, 0.5f}, {1.6f, 0.44f}, {1.75f, 0.62f}, {1.25f, 0.36f}}};

constexpr std::array<glm::vec4, 6> kClothes{{{0.2f, 0.35f, 0.6f, 1.0f},
                                             {0.6f, 0.2f, 0.25f, 1.0f},
                                             {0.25f, 0.45f, 0.3f, 1.0f},
                                             {0.85f, 0.7f, 0.3f, 1.0f},
                                             {0.3f, 0.3f, 0.32f, 1.0f},
                                             {0.55f, 0.4f, 0.65f, 1.0f}}};
constexpr glm::vec4 kTrousers{0.15f, 0.15f, 0.2f, 1.0f};
constexpr glm::vec4 kSkin{0.85f, 0.68f, 0.55f, 1.0f};

void AddPart(GameObject* owner, const char* mesh, glm::vec3 centre, glm::vec3 size,
             glm::vec4 colour) {
  GameObject* part = GameObject::Create("Part");
  part->transform->SetParent(owner->transform, false);
  part->transform->SetLocalPosition(centre);
  part->transform->SetLocalScale(size);
  auto* renderer = part->AddComponent<MeshRenderer>();
  renderer->mesh = mesh;
  renderer->color = colour;
}

}  // namespace

GameObject* BuildPedestrian(Transform* parent, int build, int clothes) {
  const Build& shape = kBuilds[static_cast<std::size_t>(build % kPedestrianBuilds)];
  const glm::vec4 top = kClothes[static_cast<std::size_t>(clothes) % kClothes.size()];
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
  const float legs = shape.height * 0.45f;
  const float head = shape.height * 0.13f;
  const float torso = shape.height - legs - head;
  AddPart(person, "box", {0.0f, legs * 0.5f, 0.0f}, {shape.width * 0.7f, legs, shape.width * 0.4f},
          kTrousers);
  AddPart(person, "box", {0.0f, legs + torso * 0.5f, 0.0f},
          {shape.width, torso, shape.width * 0.5f}, top);
  AddPart(person, "sphere", {0.0f, legs + torso + head * 0.5f, 0.0f}, glm::vec3(head), kSkin);
  return person;
}

}  // namespace curbside
