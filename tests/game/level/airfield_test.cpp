// The shipped level scene's hazards: which levels keep them, and what the
// airfield and the garage doors do to a taxi put among them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/scene_loader.h"
#include "game/level/game_manager.h"
#include "game/level/hood_script.h"
#include "platform/vehicle.h"
#include "support/test_world.h"

namespace curbside::testing {
namespace {

class AirfieldTest : public ::testing::Test {
 protected:
  // The asset directory and the preferences come before the load, because the scene picks its
  // level and hazards from them. The two steps give the loaded scene time to set up its
  // GameManager, which the helpers below rely on.
  void Play(int level) {
    detail::AssetCatalog::Get().Configure(CURBSIDE_ASSET_DIR, {});
    PreferenceStore::SetInt("Level", level);
    PreferenceStore::SetInt("On", 1);
    SceneManager::LoadScene("Game Play");
    world.Step(2);
    ASSERT_NE(GameManager::instance.get(), nullptr);
  }
  // The taxi and the hood are looked up through the current instance at each call, since every
  // Play loads the scene anew and a kept pointer would belong to the old one.
  GameObject* taxi() const { return GameManager::instance->Vehicle.get(); }
  HoodScript* hood() const { return HoodScript::instance.get(); }
  static GameObject* Find(const std::string& path) { return GameObject::Find(path); }
  bool Active(const std::string& group) const {
    // Find has to return switched-off groups as well, because its result is used without a check.
    // The hierarchy is asked, so a group under an inactive parent counts as off.
    return Find("City/Airfield/" + group)->activeInHierarchy();
  }
  // Sets the taxi down at a place, facing -z.
  void Put(const glm::vec3& at) {
    // The taxi is placed 0.6 m above the given point. glm::quat takes w first, so 1, 0, 0, 0 is no
    // rotation at all, which faces -z.
    taxi()->transform->SetPosition(at + glm::vec3(0.0f, 0.6f, 0.0f));
    taxi()->transform->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  glm::vec3 Centre(const std::string& path) const { return Find(path)->transform->position(); }
  TestWorld world;
};

TEST_F(AirfieldTest, EachLevelKeepsItsOwnHazards) {
  struct Case {
    int level;
    bool fuelApron, departures, circuit, landing;
  };
  // Levels 7 and 8 pin the fuel apron's first level exactly. The later cases show that hazards add
  // up: each group that has appeared is still there in the higher levels listed.
  for (const Case c : {Case{1, false, false, false, false}, Case{7, false, false, false, false},
                       Case{8, true, false, false, false}, Case{10, true, true, false, false},
                       Case{12, true, true, true, false}, Case{15, true, true, true, true}}) {
    SCOPED_TRACE(c.level);
    Play(c.level);
    EXPECT_EQ(Active("FuelApron"), c.fuelApron);
    EXPECT_EQ(Active("Departures"), c.departures);
    EXPECT_EQ(Active("Circuit"), c.circuit);
    EXPECT_EQ(Active("Landing"), c.landing);
    EXPECT_TRUE(Find("City/Garage")->activeInHierarchy()) << "the doors are always there";
  }
}

TEST_F(AirfieldTest, DrivingIntoTheFuelSpillBlowsUpTheJetAndFailsTheRun) {
  Play(8);
  // The taxi is set 20 m to one side of the zone's centre, so the zone must reach that far to
  // catch it within three steps.
  Put(Centre("City/Airfield/FuelApron/BlastZone") + glm::vec3(-20.0f, 0.0f, 0.0f));
  world.Step(3);
  EXPECT_FALSE(Find("City/Airfield/FuelApron/Jet")->activeSelf());
  GameObject* explosion = Find("Explosion");
  ASSERT_NE(explosion, nullptr);
  world.StepSeconds(0.5f);
  // The debris flies apart from where the jet stood.
  float farthest = 0.0f;
  // Distances are taken from the explosion's own position, and one piece beyond 4 m after half a
  // second is enough.
  for (int i = 0; i < explosion->transform->childCount(); ++i) {
    farthest = std::max(farthest, glm::distance(explosion->transform->GetChild(i)->position(),
                                                explosion->transform->position()));
  }
  EXPECT_GT(farthest, 4.0f);
  // The run goes on while the blast is seen: not over after half a second, but over within 2.1 s.
  // The hood belongs to the level scene, so it is asked before Game Over replaces it.
  EXPECT_FALSE(hood()->gameOver);
  world.StepSeconds(1.6f);
  EXPECT_EQ(SceneManager::activeSceneName(), "Game Over");
  EXPECT_EQ(PreferenceStore::GetString("GameOver"), "Crash");
  EXPECT_EQ(PreferenceStore::GetInt("Earning"), 0);
}

TEST_F(AirfieldTest, RollingIntoTheTerminalsBayCompletesTheLevel) {
  Play(14);
  Put(Centre("City/Airfield/Landing/Bay"));
  // No controls are given. The taxi only has to stand in the bay, and 30 seconds is the upper
  // limit for the level to finish.
  world.StepSeconds(30.0f);
  EXPECT_EQ(SceneManager::activeSceneName(), "Game Over");
  EXPECT_EQ(PreferenceStore::GetString("GameOver"), "LevelComplete");
}

TEST_F(AirfieldTest, ThePlaneFliesItsCircuitHighOverTheField) {
  Play(12);
  GameObject* plane = Find("City/Airfield/Circuit/Plane");
  const glm::vec3 start = plane->transform->position();
  float lowest = start.y;
  // Height is sampled once a second over 40 seconds, starting from the plane's first position, so
  // a dip between samples would not show.
  for (int second = 0; second < 40; ++second) {
    world.StepSeconds(1.0f);
    lowest = std::min(lowest, plane->transform->position().y);
  }
  EXPECT_GT(glm::distance(plane->transform->position(), start), 100.0f);
  EXPECT_GT(lowest, 40.0f);
  EXPECT_TRUE(plane->activeSelf()) << "it never meets the terrain";
  EXPECT_FALSE(hood()->gameOver);
}

TEST_F(AirfieldTest, TheGarageDoorsOpenBeforeTheSecondLevelsTaxi) {
  Play(2);
  GameObject* left = Find("City/Garage/WingLeft");
  GameObject* right = Find("City/Garage/WingRight");
  // For a unit quaternion w is the cosine of half the angle: a wing turned 100 degrees has w of
  // about 0.643, and twice its arc cosine gives 100 back. The absolute value is needed because q
  // and -q are the same rotation, and the minimum keeps rounding above 1 from giving NaN. The
  // angle has no sign, so wings turning opposite ways both read 100.
  const auto swing = [](GameObject* wing) {
    const glm::quat turn = wing->transform->localRotation();
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(turn.w))));
  };
  EXPECT_NEAR(swing(left), 0.0f, 1e-3f);
  // The first leg of the level passes under the gate: drive straight ahead.
  const glm::vec3 gate = Centre("City/Garage");
  const glm::vec3 ahead = taxi()->transform->forward();
  // The dot product is the distance to the gate measured along the taxi's heading, so it also
  // shows that the gate is not behind.
  EXPECT_GT(glm::dot(gate - taxi()->transform->position(), ahead), 10.0f) << "ahead of the spawn";
  // The cross product of two unit vectors has the sine of their angle as its length; 0.1 allows
  // about 5.7 degrees.
  EXPECT_LT(glm::length(glm::cross(glm::normalize(gate - taxi()->transform->position()), ahead)),
            0.1f)
      << "on its street";
  // Eight metres short of the gate is near enough to set off the doors, which must be fully open
  // within two seconds.
  Put(gate - ahead * 8.0f);
  world.StepSeconds(2.0f);
  EXPECT_NEAR(swing(left), 100.0f, 0.5f);
  EXPECT_NEAR(swing(right), 100.0f, 0.5f);
}

}  // namespace
}  // namespace curbside::testing
