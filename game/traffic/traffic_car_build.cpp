/*
 * Assembles a traffic car from a kind and a paint number. The root object holds the tag, the rigid
 * body, the box collider and the TrafficCarBody that drives them, while two child objects carry
 * the painted and the trim meshes. The car starts kinematic, the state in which TrafficCarBody
 * expects to find it.
 */
#include "game/traffic/traffic_car_build.h"

#include <array>
#include <string>

#include "game/traffic/traffic_car_body.h"
#include "game/traffic/traffic_flow.h"

namespace curbside {

namespace {

// The generated models of each kind: panels drawn in the car's paint, and
// the trim (glass, wheels, lamps) in its own colours.
struct Kind {
  const char* name;
  const char* model;  // the models' stem
};
// The array's size is set by kTrafficCarKinds, so raising that count without adding a row here
// leaves null names for the new kind.
constexpr std::array<Kind, kTrafficCarKinds> kKinds{
    {{"Saloon", "traffic_saloon"}, {"Hatchback", "traffic_hatchback"}, {"Van", "traffic_van"}}};

// Only the collider follows these sizes; the meshes are not scaled to them.
constexpr float kLength = TrafficFlow::kCarLength;
constexpr float kWidth = TrafficFlow::kCarWidth;

constexpr std::array<glm::vec4, 6> kPaints{{{0.72f, 0.1f, 0.1f, 1.0f},
                                            {0.15f, 0.3f, 0.7f, 1.0f},
                                            {0.9f, 0.9f, 0.88f, 1.0f},
                                            {0.2f, 0.22f, 0.24f, 1.0f},
                                            {0.25f, 0.55f, 0.3f, 1.0f},
                                            {0.75f, 0.75f, 0.78f, 1.0f}}};

void AddModel(GameObject* car, const std::string& mesh, glm::vec4 colour) {
  GameObject* piece = GameObject::Create("Model");
  piece->transform->SetParent(car->transform, false);
  auto* renderer = piece->AddComponent<MeshRenderer>();
  renderer->mesh = mesh;
  renderer->color = colour;
}

}  // namespace

GameObject* BuildTrafficCar(Transform* parent, int kind, int paint) {
  // The kind wraps round but must not be negative, as the remainder would be too.
  const Kind& shape = kKinds[static_cast<std::size_t>(kind % kTrafficCarKinds)];
  // Paint 7 wraps to index 1, the blue.
  const glm::vec4 colour = kPaints[static_cast<std::size_t>(paint) % kPaints.size()];
  GameObject* car = GameObject::Create(std::string("Traffic") + shape.name);
  car->tag = "Traffic";
  if (parent) car->transform->SetParent(parent, false);
  auto* body = car->AddComponent<Rigidbody>();
  // Mass and the two drags matter once a shove makes the body dynamic.
  body->mass = 1200.0f;
  body->isKinematic = true;
  body->useGravity = false;
  body->drag = 0.5f;
  body->angularDrag = 1.0f;
  auto* box = car->AddComponent<BoxCollider>();
  box->SetSize({kWidth, 1.4f, kLength});
  // Half of 1.4 either side of 0.8 puts the box from 0.1 to 1.5 above the car's origin.
  box->SetCenter({0.0f, 0.8f, 0.0f});
  car->AddComponent<TrafficCarBody>();
  AddModel(car, std::string(shape.model) + "_paint", colour);
  AddModel(car, std::string(shape.model) + "_trim", glm::vec4(1.0f));
  return car;
}

}  // namespace curbside
