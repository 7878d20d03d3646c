// The world's lists: which callbacks a component type takes part in, type
// lookups through base classes in awake order, and the roots that stay in
// order while others are destroyed, reparented and kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "support/test_world.h"

namespace curbside {

// Overrides one callback with an empty body: what counts is that the override exists, not what it
// does.
class UpdatesOnly : public Component {
  CURBSIDE_COMPONENT(UpdatesOnly)
  void Update() override {}
};

// Takes the first and the last callback of the list below but not the two between them.
class FixedAndGui : public Component {
  CURBSIDE_COMPONENT(FixedAndGui)
  void FixedUpdate() override {}
  void OnGUI() override {}
};

// A registered base and a registered class derived from it.
class Vehicle : public Component {
  CURBSIDE_COMPONENT(Vehicle)
  void LateUpdate() override {}
};

// Overrides nothing itself, so its LateUpdate can come from the base class alone.
class Taxi : public Vehicle {
  CURBSIDE_COMPONENT(Taxi)
};

CURBSIDE_REGISTER_COMPONENT(UpdatesOnly)
CURBSIDE_REGISTER_COMPONENT(FixedAndGui)
CURBSIDE_REGISTER_COMPONENT(Vehicle)
CURBSIDE_REGISTER_COMPONENT(Taxi)

namespace {

using testing::TestWorld;

TEST(CallbackLists, ATypeTakesPartInExactlyTheCallbacksItOverrides) {
  struct Case {
    const ComponentType& type;
    std::vector<FrameCallback> overridden;
  };
  const std::vector<Case> cases = {
      {Transform::StaticType(), {}},
      {UpdatesOnly::StaticType(), {FrameCallback::Update}},
      {FixedAndGui::StaticType(), {FrameCallback::FixedUpdate, FrameCallback::OnGUI}},
      {Taxi::StaticType(), {FrameCallback::LateUpdate}},  // inherited from Vehicle
      {Image::StaticType(), {FrameCallback::Update}},     // Graphic runs its cross-fade
  };
  // Each type is asked about all four, so a callback reported by mistake fails just as a missing
  // one does.
  const std::vector<FrameCallback> all = {FrameCallback::FixedUpdate, FrameCallback::Update,
                                          FrameCallback::LateUpdate, FrameCallback::OnGUI};
  for (const Case& c : cases) {
    for (FrameCallback callback : all) {
      const bool expected =
          std::find(c.overridden.begin(), c.overridden.end(), callback) != c.overridden.end();
      EXPECT_EQ(c.type.Overrides(callback), expected)
          << c.type.name << " callback " << static_cast<int>(callback);
    }
  }
}

TEST(TypeLookups, FindObjectOfTypeSeesDerivedTypesInAwakeOrder) {
  TestWorld world;
  GameObject* inactive = world.CreateRoot("Parked");
  inactive->AddComponent<Vehicle>();
  // Parked was created first and would win by awake order; switched off, it has to be passed over.
  inactive->SetActive(false);
  auto* taxi = world.CreateRoot("Taxi")->AddComponent<Taxi>();
  auto* van = world.CreateRoot("Van")->AddComponent<Vehicle>();

  EXPECT_EQ(FindObjectOfType<Vehicle>(), taxi) << "the parked vehicle is inactive";
  EXPECT_EQ(FindObjectOfType<Taxi>(), taxi);
  taxi->gameObject->SetActive(false);
  // With the taxi off as well, the search moves on to the next active match, the van.
  EXPECT_EQ(FindObjectOfType<Vehicle>(), van);
  EXPECT_EQ(FindObjectOfType<Taxi>(), nullptr);
  Destroy(van->gameObject);
  // The destroy is deferred, so the van leaves the lookup once a frame has run.
  world.Step();
  EXPECT_EQ(FindObjectOfType<Vehicle>(), nullptr);
  EXPECT_EQ(world.CreateRoot("Bus")->GetComponent<Taxi>(), nullptr);
  // Asks for the base class and gets the derived component. The taxi's object is still inactive: a
  // lookup on a known object does not depend on the active state, unlike FindObjectOfType.
  EXPECT_EQ(GameObject::Find("Taxi")->GetComponent<Vehicle>(), taxi);
  EXPECT_EQ(GameObject::Find("Taxi")->GetComponent("Taxi"), taxi);
  EXPECT_EQ(GameObject::Find("Taxi")->GetComponent("Vehicle"), nullptr) << "by name: exact type";
}

// Takes the names in the order the world holds its roots, so a comparison checks order and
// membership at once.
std::vector<std::string> RootNames() {
  std::vector<std::string> names;
  for (GameObject* root : detail::World::Get().AllRoots()) names.push_back(root->name);
  return names;
}

TEST(Roots, StayInOrderWhileOthersAreDestroyedMovedAndKept) {
  TestWorld world;
  for (const char* name : {"A", "B", "C", "D", "E"}) world.CreateRoot(name);
  Destroy(GameObject::Find("B"));
  world.Step();
  // C stops being a root when it gets a parent; the gap closes and D keeps its place behind A.
  GameObject::Find("C")->transform->SetParent(GameObject::Find("A")->transform);
  // E is last already, so marking it changes nothing in this list; the effect shows once further
  // roots are added.
  DontDestroyOnLoad(GameObject::Find("E"));
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"A", "D", "E"}));
  GameObject::Find("A/C")->transform->SetParent(nullptr);
  world.CreateRoot("F");
  // C comes back at the end of the scene's roots and not at its old place before D. F follows it,
  // and both go in ahead of E, because kept roots come after those of the scene.
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"A", "D", "C", "F", "E"}));

  world.LoadSceneText("Next", R"({"objects": [{"name": "G"}]})");
  // A, D, C and F went with their scene. G is newer than E but stands before it, by the same rule.
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"G", "E"}));
  EXPECT_NE(GameObject::Find("E"), nullptr);
  EXPECT_EQ(GameObject::Find("A"), nullptr);
}

}  // namespace
}  // namespace curbside
