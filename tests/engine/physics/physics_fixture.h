// Small physics scenes for tests: boxes, bodies, a log of contact callbacks.
#pragma once

#include <string>
#include <vector>

#include "engine/physics/physics_world.h"
#include "platform/engine.h"
#include "support/test_world.h"

namespace curbside::testing {

// Records every contact callback as "Name#Tag" of the other side.
class ContactLog : public Component {
  CURBSIDE_COMPONENT(ContactLog)
 public:
  std::vector<std::string> triggers;
  std::vector<std::string> collisions;
  void OnTriggerEnter(Collider* other) override {
    triggers.push_back(other->gameObject->name + "#" + other->gameObject->tag);
  }
  void OnCollisionEnter(const Collision& collision) override {
    collisions.push_back(collision.gameObject->name + "#" + collision.gameObject->tag);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  // A box collider on a new object (a child when a parent is given).
  GameObject* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                  GameObject* parent = nullptr) {
    GameObject* object = world.CreateRoot(name);
    if (parent) object->transform->SetParent(parent->transform, false);
    object->transform->SetPosition(position);
    object->AddComponent<BoxCollider>()->SetSize(size);
    return object;
  }
  GameObject* Trigger(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                      const std::string& tag = "Untagged") {
    GameObject* object = Box(name, position, size);
    object->tag = tag;
    object->GetComponent<BoxCollider>()->SetIsTrigger(true);
    return object;
  }
  // The ground: a static slab whose top is at y = 0.
  GameObject* Ground(const std::string& tag = "Terr", float width = 40.0f) {
    GameObject* ground = Box("Ground", {0.0f, -0.5f, 0.0f}, {width, 1.0f, width});
    ground->tag = tag;
    return ground;
  }
  Rigidbody* Body(GameObject* object, bool gravity = true) {
    auto* body = object->AddComponent<Rigidbody>();
    body->useGravity = gravity;
    return body;
  }
  ContactLog* Log(GameObject* object) { return object->AddComponent<ContactLog>(); }
  int steps() const { return detail::PhysicsWorld::Get().stepCount(); }
  // Runs frames until exactly `count` more physics steps have passed.
  void RunSteps(int count) {
    const int target = steps() + count;
    while (steps() < target) world.Step();
  }

  TestWorld world;
};

}  // namespace curbside::testing
