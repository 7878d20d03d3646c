// Rigid bodies, colliders, triggers and ray casts on the Bullet world: bodies
// fall and rest, enter events fire once per entry, rays see triggers, and
// bodies follow their objects' activation and destruction.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/scene_loader.h"
#include "tests/engine/physics/physics_fixture.h"

namespace curbside::testing {

// Runs small scenes through the physics world and checks what comes back: resting positions,
// contact callbacks, ray hits and speeds. A test builds its objects with the fixture, lets time
// pass, then reads transforms, bodies and ContactLog entries. Two small components act from inside
// the step or a callback, where setup code cannot. Parameterised suites share one test body over a
// table whose rows hold what differs. Expected values follow from steps of 0.02 seconds and from a
// ground whose top is at y = 0.
CURBSIDE_REGISTER_COMPONENT(ContactLog)

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives a body at a set speed through the physics step: a kinematic body
// is moved, a dynamic one is given the velocity.
class Shuttle : public Component {
  CURBSIDE_COMPONENT(Shuttle)
 public:
  // Units per second, read afresh in each fixed step, so a test can turn or stop the body between
  // two StepSeconds calls.
  glm::vec3 speed{0.0f};
  void FixedUpdate() override {
    // The object must carry a Rigidbody as well, since the pointer is used without a check.
    auto* body = GetComponent<Rigidbody>();
    if (body->isKinematic) {
      // At a speed of 4 this is 4 * 0.02 = 0.08 per step, so 50 steps carry the body 4 units, as
      // far as the dynamic branch does.
      body->MovePosition(body->position() + speed * Time::fixedDeltaTime());
    } else {
      // Set again in every step, so drag or a contact cannot wear the speed down over time.
      body->SetVelocity(speed);
    }
  }
};
CURBSIDE_REGISTER_COMPONENT(Shuttle)

// Deactivates whatever enters its trigger.
class Bouncer : public Component {
  CURBSIDE_COMPONENT(Bouncer)
 public:
  // Switches the other side off while the entry is still being reported, before that side has been
  // told of it.
  void OnTriggerEnter(Collider* other) override { other->gameObject->SetActive(false); }
};
CURBSIDE_REGISTER_COMPONENT(Bouncer)

TEST_F(PhysicsTest, FallingBoxComesToRestOnStaticGroundWithOneCollision) {
  ContactLog* groundLog = Log(Ground());
  GameObject* crate = Box("Crate", {0.0f, 3.0f, 0.0f}, glm::vec3(1.0f));
  Rigidbody* body = Body(crate);
  ContactLog* crateLog = Log(crate);

  // From a centre height of 3 down to 0.5 is a fall of about 0.7 seconds; the rest of the time
  // lets the crate settle and fall asleep.
  world.StepSeconds(4.0f);

  EXPECT_NEAR(crate->transform->position().y, 0.5f, 0.02f);
  EXPECT_LT(glm::length(body->velocity()), 0.05f);
  // The crate lies on the ground for seconds after landing, yet each side may log one entry only:
  // a resting contact is not a new collision.
  EXPECT_THAT(crateLog->collisions, ElementsAre("Ground#Terr"));
  EXPECT_THAT(groundLog->collisions, ElementsAre("Crate#Untagged"));
  EXPECT_THAT(crateLog->triggers, IsEmpty());
  EXPECT_TRUE(body->IsSleeping());
  // No step runs between the two sleep checks, so the state must change at once.
  body->WakeUp();
  EXPECT_FALSE(body->IsSleeping());
}

// The entry test runs for both kinds of body, since Shuttle moves a kinematic one by position and
// a dynamic one by velocity, and triggers must report both alike.
struct MoverCase {
  const char* name;
  bool kinematic;
};

class TriggerEntryTest : public PhysicsTest, public ::testing::WithParamInterface<MoverCase> {};

TEST_P(TriggerEntryTest, EnterFiresOncePerEntry) {
  GameObject* zone = Trigger("Zone", glm::vec3(0.0f), glm::vec3(2.0f), "Marker");
  ContactLog* zoneLog = Log(zone);
  GameObject* mover = Box("Mover", {-4.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
  Body(mover, false)->isKinematic = GetParam().kinematic;
  auto* shuttle = mover->AddComponent<Shuttle>();
  ContactLog* moverLog = Log(mover);

  // The mover goes from x = -4 to 0 in one second. The zone reaches out to x = -1 and the mover
  // half a unit each way, so they first touch near x = -1.5.
  shuttle->speed = {4.0f, 0.0f, 0.0f};
  world.StepSeconds(1.0f);  // in the middle of the zone
  EXPECT_THAT(zoneLog->triggers, ElementsAre("Mover#Untagged"));
  EXPECT_THAT(moverLog->triggers, ElementsAre("Zone#Marker"));

  shuttle->speed = glm::vec3(0.0f);
  world.StepSeconds(1.0f);  // staying
  // 6 units in 1.5 seconds take the mover from 0 to 6, well clear of the zone's edge at x = 1.
  // Neither staying nor leaving may add an entry.
  shuttle->speed = {4.0f, 0.0f, 0.0f};
  world.StepSeconds(1.5f);  // out on the far side
  EXPECT_EQ(zoneLog->triggers.size(), 1u);
  EXPECT_NEAR(mover->transform->position().x, 6.0f, 0.2f);

  // The same 6 units back end at the centre again. The pair ended on the way out, so this counts
  // as a second entry on both sides.
  shuttle->speed = {-4.0f, 0.0f, 0.0f};
  world.StepSeconds(1.5f);  // back in
  EXPECT_THAT(zoneLog->triggers, ElementsAre("Mover#Untagged", "Mover#Untagged"));
  EXPECT_EQ(moverLog->triggers.size(), 2u);
  EXPECT_THAT(zoneLog->collisions, IsEmpty());
}

// The lambda's result becomes part of the test name, where gtest takes letters, digits and
// underscores, so the case names have no spaces.
INSTANTIATE_TEST_SUITE_P(Physics, TriggerEntryTest,
                         ::testing::Values(MoverCase{"Dynamic", false},
                                           MoverCase{"Kinematic", true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(PhysicsTest, StaticCollidersMeetNothingButBodies) {
  ContactLog* zoneLog = Log(Trigger("Zone", glm::vec3(0.0f), glm::vec3(2.0f)));
  // The wall spans 0 to 1 on each axis and lies wholly inside the zone, which spans -1 to 1.
  // Neither has a Rigidbody, so the overlap is not reported.
  ContactLog* wallLog = Log(Box("Wall", glm::vec3(0.5f), glm::vec3(1.0f)));
  world.StepSeconds(0.5f);
  EXPECT_THAT(zoneLog->triggers, IsEmpty());
  EXPECT_THAT(wallLog->triggers, IsEmpty());
}

struct RayCase {
  const char* name;
  glm::vec3 origin;
  const char* expectedObject;  // null: no hit
  float expectedDistance;
};

// The marker is 0.1 thick and centred at y = 0.05, so its top is at 0.1 and a ray from 3 travels
// 2.9. A ray that starts inside a box does not report that box: from 0.05 in the marker, or 0.8 in
// the vehicle that spans 0.5 to 1.5, the next hit is the ground. The ground is 40 wide, so x = 50
// is beyond its edge at 20.
const RayCase kDownwardRays[] = {
    {"OverTheMarkerHitsTheMarker", {2.0f, 3.0f, 0.0f}, "Marker", 2.9f},
    {"InsideTheMarkerHitsTheRoad", {2.0f, 0.05f, 0.0f}, "Ground", 0.05f},
    {"BesideTheMarkerHitsTheRoad", {-6.0f, 3.0f, 0.0f}, "Ground", 3.0f},
    {"FromInsideAVehicleHitsWhatIsBelowIt", {-2.0f, 0.8f, 6.0f}, "Ground", 0.8f},
    {"OffTheRoadHitsNothing", {50.0f, 3.0f, 0.0f}, nullptr, 0.0f},
};

class DownwardRayTest : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(DownwardRayTest, ReportsTheClosestColliderTriggersIncluded) {
  Ground();
  GameObject* point = world.CreateRoot("Point");
  GameObject* marker = Trigger("Marker", {2.0f, 0.05f, 0.0f}, {3.0f, 0.1f, 5.0f}, "StartPoint");
  marker->transform->SetParent(point->transform);
  Body(Box("Vehicle", {-2.0f, 1.0f, 6.0f}, {2.0f, 1.0f, 4.0f}))->isKinematic = true;

  const RayCase& ray = GetParam();
  RaycastHit hit;
  // The test runs no step before this, so the ray must find colliders that were only just added.
  const bool hitSomething = Physics::Raycast(ray.origin, {0.0f, -1.0f, 0.0f}, hit);
  ASSERT_EQ(hitSomething, ray.expectedObject != nullptr);
  if (!ray.expectedObject) return;
  EXPECT_EQ(hit.collider->gameObject->name, ray.expectedObject);
  // Neither the ground nor the marker has a body, so the hit names the collider's own transform.
  // On a body it names the body's, as ChildCollidersMoveWithTheirBody checks.
  EXPECT_EQ(hit.transform, hit.collider->transform);
  EXPECT_NEAR(hit.distance, ray.expectedDistance, 0.01f);
  EXPECT_NEAR(hit.point.y, ray.origin.y - ray.expectedDistance, 0.01f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Physics, DownwardRayTest, ::testing::ValuesIn(kDownwardRays),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(PhysicsTest, RaysStopAtTheirLength) {
  Ground();
  // The ground lies 3 below the origin: a length of 2 ends at y = 1 and misses, while 3.1 reaches
  // it. The direction need not have unit length, but one of zero length hits nothing.
  EXPECT_FALSE(Physics::Raycast({0.0f, 3.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 2.0f));
  EXPECT_TRUE(Physics::Raycast({0.0f, 3.0f, 0.0f}, {0.0f, -2.0f, 0.0f}, 3.1f));
  EXPECT_FALSE(Physics::Raycast({0.0f, 3.0f, 0.0f}, glm::vec3(0.0f)));
}

// Code changes a static collider the world has already met: the next ray
// finds it where and as it now is. Wall is a unit box on Holder, standing on
// the origin; Other stands at x = 5.
struct StaticChangeCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table can capture nothing and get the scene
  // through these parameters.
  void (*change)(TestWorld& world, GameObject* wall, GameObject* holder, GameObject* other);
  float hitX;               // where a downward ray meets the wall now
  float top;                // the wall's top there
  // Empty when the wall still covers x = 0 after the change, as when it only grows taller.
  std::vector<float> gone;  // where the wall was and is no more
};

void MoveWallTo(GameObject* wall, float x) {
  // A height of 0.5 keeps the unit box standing on y = 0 wherever it goes.
  wall->transform->SetPosition({x, 0.5f, 0.0f});
}

const StaticChangeCase kStaticChanges[] = {
    {"OwnPosition",
     [](TestWorld&, GameObject* wall, GameObject*, GameObject*) { MoveWallTo(wall, 5.0f); },
     5.0f,
     1.0f,
     {0.0f}},
    {"ParentPosition",
     [](TestWorld&, GameObject*, GameObject* holder, GameObject*) {
       holder->transform->SetPosition({5.0f, 0.0f, 0.0f});
     },
     5.0f,
     1.0f,
     {0.0f}},
    {"ParentScale",
     [](TestWorld&, GameObject*, GameObject* holder, GameObject*) {
       // The scale reaches the child's offset as well as its size: the centre goes from 0.5 to 1.5
       // and the height from 1 to 3, so the top is at 3.
       holder->transform->SetLocalScale({1.0f, 3.0f, 1.0f});
     },
     0.0f,
     3.0f,
     {}},
    {"NewParent",
     [](TestWorld&, GameObject* wall, GameObject*, GameObject* other) {
       // Passing false keeps the local position (0, 0.5, 0) under the new parent, so the wall
       // jumps from x = 0 to x = 5.
       wall->transform->SetParent(other->transform, false);
     },
     5.0f,
     1.0f,
     {0.0f}},
    {"Size",
     [](TestWorld&, GameObject* wall, GameObject*, GameObject*) {
       // The box now reaches 1.5 each way from its centre, which stays at 0.5, so the top is at 2.
       wall->GetComponent<BoxCollider>()->SetSize({1.0f, 3.0f, 1.0f});
     },
     0.0f,
     2.0f,
     {}},
    {"Centre",
     [](TestWorld&, GameObject* wall, GameObject*, GameObject*) {
       // Only the shape is offset: the object stays at x = 0 while its collider is found at x = 5.
       wall->GetComponent<BoxCollider>()->SetCenter({5.0f, 0.0f, 0.0f});
     },
     5.0f,
     1.0f,
     {0.0f}},
    {"MovedInTwoSteps",
     [](TestWorld& world, GameObject* wall, GameObject*, GameObject*) {
       MoveWallTo(wall, 2.0f);
       // Long enough for a step to run, so the world takes in the stop at x = 2 before the second
       // move.
       world.StepSeconds(0.05f);
       MoveWallTo(wall, 5.0f);
     },
     5.0f,
     1.0f,
     {0.0f, 2.0f}},
    {"ReadBetweenMoves",
     [](TestWorld&, GameObject* wall, GameObject*, GameObject*) {
       MoveWallTo(wall, 2.0f);
       // The ray and the position read both look at the wall between the moves; neither may make
       // the world miss the second move.
       EXPECT_TRUE(Physics::Raycast({2.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}));
       wall->transform->position();
       MoveWallTo(wall, 5.0f);
     },
     5.0f,
     1.0f,
     {0.0f, 2.0f}},
};

class StaticChangeTest : public PhysicsTest,
                         public ::testing::WithParamInterface<StaticChangeCase> {};

TEST_P(StaticChangeTest, TheNextRayFindsTheColliderAsItNowIs) {
  GameObject* holder = world.CreateRoot("Holder");
  GameObject* wall = Box("Wall", {0.0f, 0.5f, 0.0f}, glm::vec3(1.0f), holder);
  GameObject* other = world.CreateRoot("Other");
  other->transform->SetPosition({5.0f, 0.0f, 0.0f});
  // One step lets the world take in the wall where it stands, so that what follows is a change and
  // not a first sight.
  RunSteps(1);
  ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}));

  const StaticChangeCase& change = GetParam();
  // No step separates the finished change from the rays below, so the rays themselves must bring
  // the collider up to date.
  change.change(world, wall, holder, other);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({change.hitX, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
  EXPECT_EQ(hit.collider->gameObject, wall);
  EXPECT_NEAR(hit.point.y, change.top, 0.01f);
  for (float x : change.gone) {
    EXPECT_FALSE(Physics::Raycast({x, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f})) << "at x = " << x;
  }
  // A step afterwards must neither put the wall back nor drop it.
  RunSteps(1);
  EXPECT_TRUE(Physics::Raycast({change.hitX, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f})) << "after a step";
}

INSTANTIATE_TEST_SUITE_P(Physics, StaticChangeTest, ::testing::ValuesIn(kStaticChanges),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The body is written back in every step, which its colliders hear of; a
// collider moved on it later is still heard of.
TEST_F(PhysicsTest, AColliderMovedOnItsBodyAfterStepsIsFoundThere) {
  GameObject* cart = world.CreateRoot("Cart");
  cart->transform->SetPosition({0.0f, 0.5f, 0.0f});
  // The cart has a body but no collider of its own, so only the plank can be hit.
  Body(cart, false);
  GameObject* plank = Box("Plank", {0.0f, 0.5f, 0.0f}, glm::vec3(1.0f), cart);
  RunSteps(3);
  // The plank sat at the cart's own position, so this local offset puts it at x = 5 in the world
  // too.
  plank->transform->SetLocalPosition({5.0f, 0.0f, 0.0f});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({5.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
  EXPECT_EQ(hit.collider->gameObject, plank);
  EXPECT_FALSE(Physics::Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}));
}

TEST_F(PhysicsTest, AColliderDestroyedRightAfterMovingLeavesNoTrace) {
  GameObject* wall = Box("Wall", {0.0f, 0.5f, 0.0f}, glm::vec3(1.0f));
  RunSteps(1);
  MoveWallTo(wall, 5.0f);
  // The move has not been through a step when the wall goes, so neither the old place nor the new
  // one may be left in the world.
  Destroy(wall);
  RunSteps(2);
  EXPECT_FALSE(Physics::Raycast({5.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}));
  EXPECT_FALSE(Physics::Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}));
}

// The ways a collider leaves the world: each ends its pairs, and coming
// back is a new entry.
struct RemovalCase {
  const char* name;
  // Called with true to take one side out and with false to bring the same one back.
  void (*takeOut)(GameObject* zone, GameObject* mover, bool out);
};

const RemovalCase kRemovals[] = {
    {"DeactivateTheTrigger",
     [](GameObject* zone, GameObject*, bool out) { zone->SetActive(!out); }},
    {"DisableTheTriggersCollider",
     [](GameObject* zone, GameObject*, bool out) {
       zone->GetComponent<BoxCollider>()->SetEnabled(!out);
     }},
    {"DeactivateTheBody", [](GameObject*, GameObject* mover, bool out) { mover->SetActive(!out); }},
};

class RemovalTest : public PhysicsTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalTest, NoCallbacksWhileOutAndANewEntryWhenBack) {
  GameObject* zone = Trigger("Zone", glm::vec3(0.0f), glm::vec3(2.0f));
  ContactLog* zoneLog = Log(zone);
  // Both boxes sit at the origin, so the first entry needs no movement and neither does the one
  // after coming back.
  GameObject* mover = Box("Mover", glm::vec3(0.0f), glm::vec3(1.0f));
  Body(mover, false);
  world.StepSeconds(0.2f);
  ASSERT_EQ(zoneLog->triggers.size(), 1u);

  GetParam().takeOut(zone, mover, true);
  world.StepSeconds(0.5f);
  EXPECT_EQ(zoneLog->triggers.size(), 1u);

  GetParam().takeOut(zone, mover, false);
  world.StepSeconds(0.2f);
  EXPECT_EQ(zoneLog->triggers.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Physics, RemovalTest, ::testing::ValuesIn(kRemovals),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(PhysicsTest, DestroyedBodyLeavesNoTrace) {
  ContactLog* groundLog = Log(Ground());
  GameObject* crate = Box("Crate", {0.0f, 2.0f, 0.0f}, glm::vec3(1.0f));
  Body(crate);
  world.StepSeconds(0.2f);
  Destroy(crate);
  // The crate has fallen about 0.2 of the 1.5 down to the ground, a fall of some 0.55 seconds in
  // all. A body left behind would therefore land within this time and be logged.
  world.StepSeconds(1.5f);
  EXPECT_THAT(groundLog->collisions, IsEmpty());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
  EXPECT_EQ(hit.collider->gameObject->name, "Ground");
}

TEST_F(PhysicsTest, ACallbackThatRemovesTheOtherSideStopsItsCallbacks) {
  GameObject* zone = Trigger("Zone", glm::vec3(0.0f), glm::vec3(2.0f));
  zone->AddComponent<Bouncer>();
  ContactLog* zoneLog = Log(zone);
  GameObject* mover = Box("Mover", {-3.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
  Body(mover, false)->SetVelocity({5.0f, 0.0f, 0.0f});
  ContactLog* moverLog = Log(mover);
  // The gap between the boxes is 1.5, which a speed of 5 crosses in 0.3 seconds.
  world.StepSeconds(1.0f);
  EXPECT_THAT(zoneLog->triggers, ElementsAre("Mover#Untagged"));
  // This holds only if the zone's side is told first. Its log still gets the entry after Bouncer
  // has switched the mover off, but the mover's log gets nothing.
  EXPECT_THAT(moverLog->triggers, IsEmpty());
  EXPECT_FALSE(mover->activeSelf());
  Destroy(zone);
  Destroy(mover);
  world.StepSeconds(0.1f);
}

TEST_F(PhysicsTest, ChildCollidersMoveWithTheirBody) {
  Ground();
  // A solid foot below the body is part of its shape: the body rests on it.
  GameObject* table = Box("Table", {0.0f, 3.0f, 0.0f}, glm::vec3(1.0f));
  Body(table);
  // The foot's centre is 1 below the table's and its bottom another 0.5, so the table comes to
  // rest at y = 1.5.
  Box("Foot", {0.0f, 2.0f, 0.0f}, glm::vec3(1.0f), table);
  // A trigger on a child rides along and reports entries for its body.
  GameObject* cart = Box("Cart", {-6.0f, 3.0f, 10.0f}, glm::vec3(1.0f));
  Body(cart, false)->SetVelocity({4.0f, 0.0f, 0.0f});
  ContactLog* cartLog = Log(cart);
  // The door is 2 away from the cart in z, level with the gate, so the cart passes clear of the
  // gate and only the door crosses it.
  GameObject* door = Trigger("Back Door", {-6.0f, 3.0f, 12.0f}, glm::vec3(0.5f), "Back Door");
  door->transform->SetParent(cart->transform);
  ContactLog* gateLog = Log(Trigger("Gate", {0.0f, 3.0f, 12.0f}, glm::vec3(1.0f)));

  world.StepSeconds(2.5f);

  EXPECT_NEAR(table->transform->position().y, 1.5f, 0.02f);
  EXPECT_THAT(gateLog->triggers, ElementsAre("Back Door#Back Door"));
  // The gate's log names the child that touched it, while the door's own entry is logged on the
  // cart, which holds the body.
  EXPECT_THAT(cartLog->triggers, ElementsAre("Gate#Untagged"));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(door->transform->position() + glm::vec3(0.0f, 2.0f, 0.0f),
                               {0.0f, -1.0f, 0.0f}, hit));
  EXPECT_EQ(hit.collider->gameObject, door);
  EXPECT_EQ(hit.rigidbody, cart->GetComponent<Rigidbody>());
  EXPECT_EQ(hit.transform, cart->transform);
}

TEST_F(PhysicsTest, FreezeAllHoldsTheBodyAndReleasingLetsItFall) {
  GameObject* crate = Box("Crate", {0.0f, 10.0f, 0.0f}, glm::vec3(1.0f));
  Rigidbody* body = Body(crate);
  world.StepSeconds(0.3f);
  body->constraints = RigidbodyConstraints::FreezeAll;
  // A short run lets the steps take up the constraint before the position is noted.
  world.StepSeconds(0.05f);
  const glm::vec3 held = crate->transform->position();
  // Must have no effect now and must not be saved up for the release either, since the last check
  // needs the crate to fall.
  body->AddForce({0.0f, 500.0f, 0.0f}, ForceMode::Impulse);
  world.StepSeconds(1.0f);
  EXPECT_EQ(crate->transform->position(), held);
  EXPECT_EQ(body->velocity(), glm::vec3(0.0f));

  body->constraints = RigidbodyConstraints::None;
  world.StepSeconds(0.5f);
  EXPECT_LT(crate->transform->position().y, held.y - 0.5f);
}

TEST_F(PhysicsTest, HalfTimeScaleRunsHalfTheSteps) {
  Rigidbody* body = Body(Box("Crate", {0.0f, 100.0f, 0.0f}, glm::vec3(1.0f)));
  Time::SetTimeScale(0.5f);
  const int before = steps();
  world.StepSeconds(1.0f);
  // One second at half scale is 0.5 seconds of scaled time, and 0.5 / 0.02 = 25 steps. Each step
  // keeps its length, so the crate reaches 25 * 0.02 * 9.81, about 4.9 downwards.
  EXPECT_EQ(steps() - before, 25);
  EXPECT_NEAR(body->velocity().y, -9.81f * 25 * 0.02f, 0.01f);
}

struct ForceCase {
  const char* name;
  ForceMode mode;
  float expectedSpeed;  // after one step, for 10 units on 2 kg
};

// Force and Impulse are divided by the mass of 2, and Force and Acceleration are multiplied by the
// step of 0.02, which gives 0.1, 0.2, 5 and 10.
const ForceCase kForces[] = {
    {"Force", ForceMode::Force, 10.0f / 2.0f * 0.02f},
    {"Acceleration", ForceMode::Acceleration, 10.0f * 0.02f},
    {"Impulse", ForceMode::Impulse, 10.0f / 2.0f},
    {"VelocityChange", ForceMode::VelocityChange, 10.0f},
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, OneStepGivesTheExpectedSpeed) {
  Rigidbody* body = Body(Box("Crate", glm::vec3(0.0f), glm::vec3(1.0f)), false);
  body->mass = 2.0f;
  // With neither drag nor gravity the speed changes through AddForce alone, so the last check can
  // ask for the same value after another step.
  body->drag = 0.0f;
  RunSteps(1);
  body->AddForce({10.0f, 0.0f, 0.0f}, GetParam().mode);
  RunSteps(1);
  EXPECT_NEAR(body->velocity().x, GetParam().expectedSpeed, 1e-4f);
  RunSteps(1);
  EXPECT_NEAR(body->velocity().x, GetParam().expectedSpeed, 1e-4f) << "a force lasts one step";
}

INSTANTIATE_TEST_SUITE_P(Physics, ForceModeTest, ::testing::ValuesIn(kForces),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(PhysicsTest, CodeMovesBodiesAndKinematicSwitches) {
  Ground();
  GameObject* crate = Box("Crate", {0.0f, 0.5f, 0.0f}, glm::vec3(1.0f));
  Rigidbody* body = Body(crate);
  world.StepSeconds(0.5f);
  // Moving the transform must move the body too: it keeps x = 5 and falls from y = 3 instead of
  // returning to where it rested.
  crate->transform->SetPosition({5.0f, 3.0f, 0.0f});
  world.StepSeconds(0.1f);
  EXPECT_NEAR(crate->transform->position().x, 5.0f, 1e-3f);
  EXPECT_LT(crate->transform->position().y, 3.0f);

  body->isKinematic = true;
  crate->transform->SetPosition({5.0f, 4.0f, 0.0f});
  world.StepSeconds(1.0f);
  EXPECT_EQ(crate->transform->position(), glm::vec3(5.0f, 4.0f, 0.0f)) << "kinematic does not fall";
  body->isKinematic = false;
  // The fall from 4 to 0.5 takes about 0.85 seconds, which leaves time to come to rest.
  world.StepSeconds(2.0f);
  EXPECT_NEAR(crate->transform->position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, SceneFilesSetEveryField) {
  world.LoadSceneText("Physics", R"({"objects": [{"name": "Car", "components": [
      {"type": "Rigidbody", "mass": 1200, "drag": 0.1, "angularDrag": 0.5, "useGravity": false,
       "isKinematic": true, "constraints": "FreezeAll"},
      {"type": "BoxCollider", "size": [2, 1, 4], "center": [0, 0.5, 0], "isTrigger": true}]}]})");
  GameObject* car = GameObject::Find("Car");
  ASSERT_NE(car, nullptr);
  const auto* body = car->GetComponent<Rigidbody>();
  EXPECT_EQ(body->mass, 1200.0f);
  EXPECT_EQ(body->drag, 0.1f);
  EXPECT_EQ(body->angularDrag, 0.5f);
  EXPECT_FALSE(body->useGravity);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeAll);
  const auto* box = car->GetComponent<BoxCollider>();
  EXPECT_EQ(box->size(), glm::vec3(2.0f, 1.0f, 4.0f));
  EXPECT_EQ(box->center(), glm::vec3(0.0f, 0.5f, 0.0f));
  EXPECT_TRUE(box->isTrigger());

  try {
    world.LoadSceneText("Broken", R"({"objects": [{"name": "Car", "components": [
        {"type": "Rigidbody", "constraints": "FreezeSome"}]}]})");
    FAIL() << "the scene loaded";
  } catch (const detail::SceneError& error) {
    const std::string message = error.what();
    // The message must point at the field by its path in the scene and list the values it accepts.
    EXPECT_NE(message.find("/objects/0/components/0/constraints"), std::string::npos) << message;
    EXPECT_NE(message.find("\"None\", \"FreezeAll\""), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace curbside::testing
