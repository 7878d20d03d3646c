// The level set-up: where the taxi starts, tutorial or controls, and which
// parking point holds the first passenger.
#include <gtest/gtest.h>

#include "game/level/level_fixture.h"
#include "platform/engine/random.h"

namespace curbside::testing {
namespace {

using GameManagerTest = LevelTest;

// The fixed index is level minus one: level 3 expects point 2 and level 4 point 3. Level 7 carries
// no expected index, so for it the test only asks that the active point and tempNum agree.
TEST_F(GameManagerTest, LevelsOneToFiveStartOnTheirOwnPointAndLaterLevelsOnADrawnOne) {
  struct Case {
    int level;
    std::optional<int> fixedPoint;
  };
  for (const Case c : {Case{3, 2}, Case{4, 3}, Case{7, std::nullopt}}) {
    SCOPED_TRACE(c.level);
    Load(LevelOptions(c.level));
    EXPECT_EQ(manager()->levelpref, c.level);
    EXPECT_EQ(manager()->parkingPoints.size(), static_cast<std::size_t>(kParkingPoints));
    const std::vector<int> active = ActivePoints();
    // Has to be an ASSERT, because the next line reads active[0], which does not exist when no
    // point is active.
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0], manager()->tempNum);
    if (c.fixedPoint) {
      EXPECT_EQ(manager()->tempNum, *c.fixedPoint);
    }
    GameObject* first = point(manager()->tempNum);
    EXPECT_TRUE(first->transform->GetChild(0)->gameObject->activeSelf()) << "pick-up marker";
    EXPECT_FALSE(first->transform->GetChild(1)->gameObject->activeSelf()) << "drop-off marker";
    // These are the same places ResetPassengersPositions is expected to restore further down: the
    // group at (4, 0, 0) and passenger i at (0, 0, i - 1), which makes entry 2 (0, 0, 1).
    EXPECT_EQ(manager()->tempPosition, glm::vec3(4, 0, 0));
    EXPECT_EQ(manager()->positions[2], glm::vec3(0, 0, 1));

    // Levels count from 1 and the table from 0, so level 3 reads entry 2.
    const Transform* spawn = manager()->spawnPoints[c.level - 1]->transform;
    ASSERT_TRUE(vehicle());
    // The vehicle is a scene root, not a child of the spawn point, so moving or hiding the spawn
    // point later cannot carry the vehicle along.
    EXPECT_EQ(vehicle()->transform->parent(), nullptr);
    EXPECT_EQ(vehicle()->transform->position(), spawn->position());
    // Both singletons have to belong to the vehicle just spawned. Each pass of the loop loads the
    // level again, so an instance kept from the previous pass would fail here.
    EXPECT_EQ(VehicleCameraConfig::instance->gameObject, vehicle());
    EXPECT_EQ(RayCastControllerScript::instance->transform->parent(), vehicle()->transform);
  }
}

TEST_F(GameManagerTest, StoredOnDecidesBetweenTutorialAndControls) {
  struct Case {
    std::optional<int> on;
    int level;
    bool tutorial;  // expected activeSelf of the panels afterwards
    bool controls;
    bool isTutorial;
  };
  // The fixture starts with the tutorial panel hidden and the controls
  // shown. The store keeps "On" from case to case, so the absent ones come first.
  const Case cases[] = {
      {std::nullopt, 1, true, false, false},
      {std::nullopt, 4, false, true, false},  // neither touched
      {0, 1, true, false, false},
      {1, 1, false, true, true},
      {1, 4, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "On " << c.on.value_or(-1) << " level " << c.level);
    LevelOptions options(c.level);
    // Tests whether a value is present, not whether it is non-zero: an "On" of 0 is still written,
    // which is what sets the third case apart from the first.
    if (c.on) options.On(*c.on);
    Load(options);
    EXPECT_EQ(GameObject::Find("Canvas/Tutorial")->activeSelf(), c.tutorial);
    EXPECT_EQ(GameObject::Find("Canvas/MainControl")->activeSelf(), c.controls);
    // Becomes true only for a stored 1. An absent value and a stored 0 both leave it false, even
    // where the tutorial panel is shown.
    EXPECT_EQ(hood()->isTutorial, c.isTutorial);
  }
}

TEST_F(GameManagerTest, StoredVehicleAndLevelOutsideTheTablesFallBackToTheFirst) {
  struct Case {
    int level;
    std::optional<int> vehicle;
    int expectedLevel;
  };
  // Absent "Vehicle" (first, before the store holds one) is template 0; a
  // vehicle or level the scene does not have falls back (with a log line)
  // instead of reading past the tables.
  for (const Case c :
       {Case{2, std::nullopt, 2}, Case{2, 8, 2}, Case{2, -1, 2}, Case{9, 0, 1}, Case{0, 0, 1}}) {
    // -99 stands for an absent vehicle in the trace, since -1 is itself one of the cases.
    SCOPED_TRACE(::testing::Message()
                 << "level " << c.level << " vehicle " << c.vehicle.value_or(-99));
    // Leaves no level of the previous case in the store before the options of this one are
    // applied.
    PreferenceStore::SetInt("Level", 0);
    LevelOptions options(c.level);
    if (c.vehicle) options.Vehicle(*c.vehicle);
    Load(options);
    ASSERT_TRUE(vehicle());
    EXPECT_EQ(vehicle()->name, "TestTaxi");
    EXPECT_EQ(manager()->levelpref, c.expectedLevel);
    EXPECT_EQ(vehicle()->transform->position(),
              manager()->spawnPoints[c.expectedLevel - 1]->transform->position());
    // Level 1 gives 300 and level 2 gives 301, so the clock tells which level was really set up.
    // Levels 9 and 0 must both read 300. The tolerance leaves room for the frames that have run
    // since the start.
    EXPECT_NEAR(hood()->mytime, 299.0f + c.expectedLevel, 0.05f) << "the run clock of that level";
  }
}

TEST_F(GameManagerTest, RandomParkingFunctionDeactivatesAllAndActivatesTheDrawnPoint) {
  Load(LevelOptions(7));
  // Light up every point and a drop-off marker, as a running job might.
  for (int i = 0; i < kParkingPoints; ++i) point(i)->SetActive(true);
  point(0)->transform->GetChild(1)->gameObject->SetActive(true);

  // The same seed yields the same first draw, so drawing once here predicts what the function will
  // choose. The seed is set again afterwards because the prediction has used up that draw. This
  // holds only while the function draws over the same range, and before anything else does.
  Random::InitState(1234);
  const int expected = Random::Range(0, kParkingPoints);
  Random::InitState(1234);
  manager()->RandomParkingFunction();
  EXPECT_EQ(manager()->tempNum, expected);
  EXPECT_EQ(ActivePoints(), std::vector<int>{expected});
  EXPECT_TRUE(point(expected)->transform->GetChild(0)->gameObject->activeSelf());
  EXPECT_EQ(point(0)->transform->GetChild(1)->gameObject->activeSelf(), true)
      << "the drop-off marker is not touched";

  // Drawing again may land on the same point; exactly one stays active.
  std::vector<bool> drawn(kParkingPoints, false);
  // The draws continue from the seed set above, so the rounds are the same on each run and the
  // check for full coverage does not fail by chance.
  for (int round = 0; round < 200; ++round) {
    manager()->RandomParkingFunction();
    ASSERT_EQ(ActivePoints(), std::vector<int>{manager()->tempNum});
    drawn[manager()->tempNum] = true;
  }
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), true), kParkingPoints)
      << "every point can be drawn";
}

TEST_F(GameManagerTest, ResetPassengersPositionsPutsTheGroupBackWhereItStoodOnActivation) {
  Load(LevelOptions(2));
  // Child 2 of a parking point is the passenger group; children 0 and 1 are the pick-up and
  // drop-off markers.
  GameObject* group = point(1)->transform->GetChild(2)->gameObject;
  group->transform->SetLocalPosition({9, 9, 9});
  // Each passenger goes to a different wrong place, z 0, 7 and 14, so that a reset which moves the
  // group as a whole, or only its first member, does not pass.
  for (int i = 0; i < 3; ++i) passenger(1, i)->transform->SetLocalPosition({-5, 2, 7.0f * i});
  world.Step(3);
  manager()->ResetPassengersPositions();
  EXPECT_EQ(group->transform->localPosition(), glm::vec3(4, 0, 0));
  for (int i = 0; i < 3; ++i) {
    // The three stand in a row one unit apart, at z -1, 0 and 1.
    EXPECT_EQ(passenger(1, i)->transform->localPosition(), glm::vec3(0, 0, i - 1)) << i;
  }
}

TEST_F(GameManagerTest, ALevelWithoutSpawnOrParkingPointsStartsWithoutAVehicle) {
  PreferenceStore::SetInt("Level", 2);
  world.LoadSceneText("Bare", R"({"objects": [{"name": "Level", "components": [
    {"type": "GameManager", "vehicles": [{"prefab": "TestTaxi"}]}]}]})");
  world.Step(2);
  EXPECT_FALSE(manager()->Vehicle);
  EXPECT_TRUE(manager()->parkingPoints.empty());
  // Neither call has a point to work on here. The test passes if both return without reaching into
  // the empty tables.
  manager()->RandomParkingFunction();
  manager()->ResetPassengersPositions();
}

TEST_F(GameManagerTest, MakeFadingLoadingsActiveRestoresOpaqueWhite) {
  Load(LevelOptions(1));
  Image* loading = GameObject::Find("Canvas/Loading0")->GetComponent<Image>();
  // The image starts with all four channels at zero, so the later check covers both the colour and
  // the opacity.
  ASSERT_EQ(loading->color, glm::vec4(0.0f));
  manager()->MakeFadingLoadingsActive();
  EXPECT_EQ(loading->color, glm::vec4(1.0f));
}

}  // namespace
}  // namespace curbside::testing
