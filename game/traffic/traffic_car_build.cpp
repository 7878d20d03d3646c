#include "game/traffic/traffic_car_build.h"

#include <array>
#include <string>

#include "game/traffic/traffic_car_body.h"
#include "game/traffic/traffic_flow.h"

namespace curbside {

namespace {

struct Part {
  glm::vec3 centre;
  glm::vec3 size;
  bool painted;  // in the car's paint, else dark glass and tyres
};

struct Kind {
  const char* name;
  std::array<Part, 4> parts;
};

constexpr float kLength = TrafficFlow::kCarLength;
constexpr float kWidth = TrafficFlow::kCarWidth;

// Lower body, cabin with its windows, and the wheels as two dark bars.
constexpr std::array<Kind, kTrafficCarKinds> kKinds{{
    {"Saloon",
     {{{{0.0f, 0.6f, 0.0f}, {kWidth, 0.7f, kLength}, true},
       {{0.0f, 1.2f, 0.2f}, {kWidth - 0.2f, 0.55f, 2.3f}, false},
       {{0.0f, 0.32f, -1.45f}, {kWidth + 0.06f, 0.64f, 0.64f}, false},
       {{0.0f, 0.32f, 1.45f}, {kWidth + 0.06f, 0.64f, 0.64f}, false}}}},
    {"Hatchback",
     {{{{0.0f, 0.6f, 0.25f}, {kWidth - 0.1f, 0.7f, kLength - 0.5f}, true},
       {{0.0f, 1.25f, 0.6f}, {kWidth - 0.3f, 0.6f, 2.2f}, false},
       {{0.0f, 0.3f, -1.1f}, {kWidth, 0.6f, 0.6f}, false},
       {{0.0f, 0.3f, 1.5f}, {kWidth, 0.6f, 0.6f}, false}}}},
    {"Van",
     {{{{0.0f, 0.95f, 0.0f}, {kWidth, 1.4f, kLength}, true},
       {{0.0f, 1.25f, -1.6f}, {kWidth + 0.02f, 0.5f, 1.0f}, false},
       {{0.0f, 0.34f, -1.5f}, {kWidth + 0.06f, 0.68f, 0.68f}, false},
       {{0.0f, 0.34f, 1.5f}, {kWidth + 0.06f, 0.68f, 0.68f}, false}}}},
}};

constexpr std::array<glm::vec4, 6> kPaints{{{0.72f, 0.1f, 0.1f, 1.0f},
                                            {0.15f, 0.3f, 0.7f, 1.0f},
                                            {0.9f, 0.9f, 0.88f, 1.0f},
                                            {0.2f, 0.22f, 0.24f, 1.0f},
                                            {0.25f, 0.55f, 0.3f, 1.0f},
                                            {0.75f, 0.75f, 0.78f, 1.0f}}};
constexpr glm::vec4 kDark{0.08f, 0.09f, 0.11f, 1.0f};

}  // namespace

GameObject* BuildTrafficCar(Transform* parent, int kind, int paint) {
  const Kind& shape = kKinds[static_cast<std::size_t>(kind % kTrafficCarKinds)];
  const glm::vec4 colour = kPaints[static_cast<std::size_t>(paint) % kPaints.size()];
  GameObject* car = GameObject::Create(std::string("Traffic") + shape.name);
  car->tag = "Traffic";
  if (parent) car->transform->SetParent(parent, false);
  auto* body = car->AddComponent<Rigidbody>();
  body->mass = 1200.0f;
  body->isKinematic = true;
  body->useGravity = false;
  body->drag = 0.5f;
  body->angularDrag = 1.0f;
  auto* box = car->AddComponent<BoxCollider>();
  box->SetSize({kWidth, 1.4f, kLength});
  box->SetCenter({0.0f, 0.8f, 0.0f});
  car->AddComponent<TrafficCarBody>();
  for (const Part& part : shape.parts) {
    GameObject* piece = GameObject::Create("Part");
    piece->transform->SetParent(car->transform, false);
    piece->transform->SetLocalPosition(part.centre);
    piece->transform->SetLocalScale(part.size);
    auto* renderer = piece->AddComponent<MeshRenderer>();
    renderer->mesh = "box";
    renderer->color = part.painted ? colour : kDark;
  }
  return car;
}

}  // namespace curbside
