// Callbacks that change the world while the engine walks it: nothing may
// reach freed memory (the sanitizer build checks), nothing escapes the frame.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "support/test_world.h"

namespace curbside {

// Runs whatever the test hands it at each callback.
class Meddler : public Component {
  CURBSIDE_COMPONENT(Meddler)
  std::function<void(Meddler&)> onUpdate;
  std::function<void(Meddler&)> onDestroy;
  std::function<void(Meddler&)> onInvoked;
  int starts = 0;
  int updates = 0;
  int invoked = 0;
  bool finishedWaiting = false;

  void Start() override { ++starts; }
  void Update() override {
    ++updates;
    if (onUpdate) onUpdate(*this);
  }
  void OnDestroy() override {
    if (onDestroy) onDestroy(*this);
  }
  void Poke() {
    // Counts before calling the handler, so a handler reads 1 during its first run and can use
    // that to act once.
    ++invoked;
    if (onInvoked) onInvoked(*this);
  }
  void WaitOn(std::function<bool()> condition) { StartCoroutine(Wait(std::move(condition))); }

 private:
  // Taken by value so that the condition lives in the coroutine's own frame; a reference could
  // dangle once WaitOn has returned.
  Coroutine Wait(std::function<bool()> condition) {
    co_await WaitUntil(std::move(condition));
    // Reached only when the condition has returned true; if it throws, the sequence ends and this
    // stays false.
    finishedWaiting = true;
  }
};

// Invoke and IsInvoking find the method by this string.
CURBSIDE_REGISTER_COMPONENT(Meddler, Operation("Poke", &Meddler::Poke))

namespace {

using testing::TestWorld;

Meddler* AddMeddler(TestWorld& world, const std::string& name) {
  return world.CreateRoot(name)->AddComponent<Meddler>();
}

TEST(Reentrancy, WhatOnDestroyAddsToItsDyingTreeGoesWithIt) {
  TestWorld world;
  Meddler* doomed = AddMeddler(world, "Doomed");
  GameObject* kid = world.CreateRoot("Kid");
  kid->transform->SetParent(doomed->transform);
  // Grows the dying tree in both directions, a component on the object itself and a child below
  // it, while the teardown is at work on it. The new Meddlers have no handler, so it stops there.
  doomed->onDestroy = [&world](Meddler& self) {
    self.gameObject->AddComponent<Meddler>();
    GameObject* late = world.CreateRoot("Late");
    late->AddComponent<Meddler>();
    late->transform->SetParent(self.transform);
  };
  Destroy(doomed->gameObject);
  world.Step(3);
  EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
  // Covers the added component as well as the one on Late; either would be found if it had
  // outlived the tree.
  EXPECT_EQ(FindObjectOfType<Meddler>(), nullptr);
}

TEST(Reentrancy, AThrowingWaitConditionEndsOnlyItsSequence) {
  TestWorld world;
  Meddler* waiter = AddMeddler(world, "Waiter");
  Meddler* other = AddMeddler(world, "Other");
  world.Step();
  // The return type is written out because a lambda that just throws would be deduced to return
  // void.
  waiter->WaitOn([]() -> bool { throw std::runtime_error("broken condition"); });
  other->WaitOn([] { return true; });
  world.Step(2);
  EXPECT_FALSE(waiter->finishedWaiting);
  EXPECT_TRUE(other->finishedWaiting);
  EXPECT_GE(waiter->updates, 2) << "the frame went on";
}

TEST(Reentrancy, AnInvokeThatSchedulesMoreAndThrowsIsReportedSafely) {
  TestWorld world;
  Meddler* meddler = AddMeddler(world, "Meddler");
  meddler->onInvoked = [](Meddler& self) {
    // Later calls return here, so the entries scheduled below would neither schedule more nor
    // throw again.
    if (self.invoked > 1) return;
    // Adds 64 entries while the engine is still running the current one, so the pending list may
    // move its storage during the call. Nothing the engine uses afterwards may point into the old
    // storage.
    for (int i = 0; i < 64; ++i) self.Invoke("Poke", 10.0f);
    throw std::runtime_error("after scheduling");
  };
  meddler->Invoke("Poke", 0.0f);
  world.Step(2);
  EXPECT_EQ(meddler->invoked, 1);
  // The exception does not undo the scheduling: the new entries are due in ten seconds and still
  // pending after two frames.
  EXPECT_TRUE(meddler->IsInvoking("Poke"));
}

TEST(Reentrancy, AnObjectCannotBeMovedUnderItsOwnChild) {
  TestWorld world;
  GameObject* parent = world.CreateRoot("Parent");
  GameObject* child = world.CreateRoot("Child");
  child->transform->SetParent(parent->transform);
  // Would close a loop, parent under child under parent. The request is ignored without an
  // exception and both links stay as they were.
  parent->transform->SetParent(child->transform);
  EXPECT_EQ(parent->transform->parent(), nullptr);
  EXPECT_EQ(child->transform->parent(), parent->transform);
  EXPECT_EQ(GameObject::Find("Parent/Child"), child);
}

TEST(Reentrancy, ObjectsMadeWhileASceneUnloadsGoWithIt) {
  TestWorld world;
  Meddler* meddler = AddMeddler(world, "Maker");
  // Runs while the old scene is being taken down, so the new root appears after the unloading has
  // begun and still has to go with the old scene.
  meddler->onDestroy = [&world](Meddler&) { world.CreateRoot("Straggler"); };
  world.LoadSceneText("Next", R"({"objects": [{"name": "Fresh"}]})");
  EXPECT_EQ(GameObject::Find("Straggler"), nullptr);
  EXPECT_NE(GameObject::Find("Fresh"), nullptr);
}

TEST(Lifecycle, OnlyAnEnabledComponentStarts) {
  TestWorld world;
  GameObject* object = world.CreateRoot("Sleeper");
  auto* meddler = object->AddComponent<Meddler>();
  meddler->SetEnabled(false);
  world.Step(3);
  EXPECT_EQ(meddler->starts, 0);
  meddler->SetEnabled(true);
  // The start was put off, not lost: Start and the first Update both come in the first frame after
  // enabling.
  world.Step();
  EXPECT_EQ(meddler->starts, 1);
  EXPECT_EQ(meddler->updates, 1);
}

TEST(Lifecycle, AZeroDelayInvokeFromUpdateWaitsForTheNextFrame) {
  TestWorld world;
  Meddler* meddler = AddMeddler(world, "Meddler");
  meddler->onUpdate = [](Meddler& self) {
    // Schedules once, in the first Update. Invokes come later than Update in the same frame, so an
    // entry due at once could run right away; the two checks below show that it waits a frame.
    if (self.updates == 1) self.Invoke("Poke", 0.0f);
  };
  world.Step();
  EXPECT_EQ(meddler->invoked, 0);
  world.Step();
  EXPECT_EQ(meddler->invoked, 1);
}

TEST(Lifecycle, AKeptRootTakesItsHierarchyAndGetsNoTeardown) {
  TestWorld world;
  Meddler* root = AddMeddler(world, "Services");
  GameObject* child = world.CreateRoot("Child");
  auto* childMeddler = child->AddComponent<Meddler>();
  // Attached before the root is marked as kept; the child is not marked itself and survives
  // through its parent.
  child->transform->SetParent(root->transform);
  int teardowns = 0;
  root->onDestroy = [&teardowns](Meddler&) { ++teardowns; };
  childMeddler->onDestroy = [&teardowns](Meddler&) { ++teardowns; };
  DontDestroyOnLoad(root->gameObject);
  world.LoadSceneText("Next", R"({"objects": []})");
  EXPECT_EQ(teardowns, 0);
  EXPECT_EQ(GameObject::Find("Services/Child"), child);
  EXPECT_TRUE(child->activeInHierarchy());
  // Both handlers refer to teardowns, which goes out of scope before world because it was declared
  // later. Clearing them keeps an OnDestroy during the world's own end from writing to a dead
  // variable.
  root->onDestroy = nullptr;
  childMeddler->onDestroy = nullptr;
}

}  // namespace
}  // namespace curbside
