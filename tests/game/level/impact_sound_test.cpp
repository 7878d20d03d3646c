// The taxi's crunch on the small level: a hit on a wall sounds once, as
// loud as it was hard, and slow or lasting contacts stay silent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/level/level_fixture.h"

namespace curbside::testing {
namespace {

// The volumes of the "impact" plays logged since `mark`.
std::vector<float> ImpactVolumes(std::size_t mark) {
  const std::string play = "Audio: play \"impact\" at volume ";
  std::vector<float> volumes;
  for (const std::string& line : detail::LoggedSince(mark).lines) {
    if (line.rfind(play, 0) == 0) volumes.push_back(std::stof(line.substr(play.size())));
  }
  return volumes;
}

class ImpactSoundTest : public LevelTest {
 protected:
  // A fresh level with the taxi standing 2.5 m from a wall on its right.
  void StartBesideAWall() {
    Load(LevelOptions(2));
    Place({0.0f, 0.3f, 100.0f}, 0.0f);
    GameObject* wall = world.CreateRoot("Wall");
    wall->transform->SetPosition({4.0f, 1.3f, 100.0f});
    wall->AddComponent<BoxCollider>()->SetSize({1.0f, 3.0f, 10.0f});
  }

  // Sends the taxi sideways into the wall, pushing it on for the whole run
  // when `held`.
  std::vector<float> DriveIntoWall(float speed, bool held) {
    auto* body = vehicle()->GetComponent<Rigidbody>();
    const std::size_t mark = detail::LogMark();
    body->SetVelocity({speed, 0.0f, 0.0f});
    for (int frame = 0; frame < 300; ++frame) {
      if (held) body->SetVelocity({speed, 0.0f, 0.0f});
      world.Step();
    }
    EXPECT_GT(vehicle()->transform->position().x, 0.5f) << "the taxi reached the wall";
    return ImpactVolumes(mark);
  }
};

TEST_F(ImpactSoundTest, AHitSoundsOnceAsLoudAsItWasHard) {
  struct Case {
    float speed;  // m/s into the wall
    bool held;    // pushed against it afterwards
    std::vector<float> volumes;
  };
  const Case cases[] = {
      {0.8f, false, {}},  // a nudge at a walking pace
      {0.8f, true, {}},   // leaning on the wall
      {4.0f, false, {4.0f / 12.0f}},
      {6.0f, true, {0.5f}},    // one crunch, not one a step while it grinds on
      {20.0f, false, {1.0f}},  // beyond the loudest hit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.speed << " m/s, held " << c.held);
    StartBesideAWall();
    const std::vector<float> volumes = DriveIntoWall(c.speed, c.held);
    ASSERT_EQ(volumes.size(), c.volumes.size());
    for (std::size_t i = 0; i < volumes.size(); ++i) EXPECT_NEAR(volumes[i], c.volumes[i], 0.02f);
  }
}

TEST_F(ImpactSoundTest, TheClosingSpeedNotTheSlideAlongTheWallSetsTheVolume) {
  StartBesideAWall();
  auto* body = vehicle()->GetComponent<Rigidbody>();
  const std::size_t mark = detail::LogMark();
  body->SetVelocity({3.0f, 0.0f, 4.0f});  // a glancing scrape, faster along the wall
  world.Step(120);
  const std::vector<float> volumes = ImpactVolumes(mark);
  ASSERT_EQ(volumes.size(), 1u);
  EXPECT_NEAR(volumes[0], 0.25f, 0.02f);
}

}  // namespace
}  // namespace curbside::testing
