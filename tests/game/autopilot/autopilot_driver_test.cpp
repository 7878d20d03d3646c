// The driver on the game's own first level, at a frame rate far below the
// headless one: the parking gauge fills once a drawn frame, so a stop must
// not be given up before enough frames have passed to count it.
#include <gtest/gtest.h>

#include "engine/scene/scene_loads.h"
#include "game/autopilot/autopilot_driver.h"
#include "game/level/hood_script.h"
#include "support/test_world.h"

namespace curbside {
namespace {

TEST(AutopilotDriver, WaitsOutASlowWindowOnTheMarker) {
  detail::RuntimeOptions slow;
  slow.virtualStep = 0.25;  // four frames a second, as a struggling window draws
  testing::TestWorld world(slow);
  PreferenceStore::SetInt("Level", 1);
  PreferenceStore::SetInt("On", 1);
  detail::LoadSceneNow("Game Play");
  GameObject* seat = GameObject::Create("Autopilot");
  auto* driver = seat->AddComponent<AutopilotDriver>();
  DontDestroyOnLoad(seat);

  for (int frame = 0; frame < 600 && !HoodScript::instance->isPause; ++frame) world.Step();

  EXPECT_TRUE(HoodScript::instance->isPause) << "the pick-up stage started";
  EXPECT_GE(driver->stops(), 1);
  EXPECT_EQ(driver->backOffs(), 0) << "the stop was given up before the gauge could fill";
}

}  // namespace
}  // namespace curbside
