// The animator: boolean parameters switch named states in the frame they
// are set; a disabled animator holds; scene files describe the states.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "platform/engine.h"
#include "support/test_world.h"

namespace curbside {

// Parks and unparks the figure from Update, as the passenger scripts do.
class ParkingSwitch : public Component {
  CURBSIDE_COMPONENT(ParkingSwitch)
  void Update() override { GetComponent<Animator>()->SetBool("IsParked", parked); }
  // Tests set this between frames; Update copies it into the animator's parameter in the next
  // Step.
  bool parked = false;
};

// Registration is what lets the scene text below name ParkingSwitch as a component type.
CURBSIDE_REGISTER_COMPONENT(ParkingSwitch)

namespace testing {
namespace {

// Idle comes first and is the state the figure starts in. Wave has no transition out of it, so a
// test that plays it stays there whatever IsParked says.
constexpr const char* kFigureScene = R"({"objects": [{"name": "Figure", "components": [
  {"type": "Animator",
   "states": [{"name": "Idle", "length": 2.0}, {"name": "Walk", "length": 0.5},
              {"name": "Wave", "length": 1.0, "loop": false}],
   "transitions": [{"from": "Idle", "to": "Walk", "parameter": "IsParked", "value": true},
                   {"from": "Walk", "to": "Idle", "parameter": "IsParked", "value": false}]},
  {"type": "ParkingSwitch"}]}]})";

// Loads the figure and looks up its parts once. The pointers belong to the scene, so a test that
// loads another scene must not go on using them.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    world.LoadSceneText("Figure", kFigureScene);
    figure = GameObject::Find("Figure");
    animator = figure->GetComponent<Animator>();
    parking = figure->GetComponent<ParkingSwitch>();
  }
  TestWorld world;
  GameObject* figure;
  Animator* animator;
  ParkingSwitch* parking;
};

TEST_F(AnimatorTest, IsParkedSwitchesBetweenIdleAndWalkInTheSameFrame) {
  world.Step(30);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  // 30 frames at 60 a second are 0.5 s, a quarter of Idle's 2 s.
  EXPECT_NEAR(animator->normalizedTime(), 0.25f, 0.01f);

  parking->parked = true;
  world.Step();
  EXPECT_TRUE(animator->GetBool("IsParked"));
  EXPECT_EQ(animator->currentStateName(), "Walk");
  // With the frame of the switch this makes 40 frames, or 0.667 s; divided by 0.5 s that is 1.333
  // plays, of which the fraction is kept. One frame is 0.033 of the loop, more than the tolerance,
  // so the switching frame has to count in full.
  world.Step(39);
  // 40 frames of a 0.5 s loop: a third of the third play.
  EXPECT_NEAR(animator->normalizedTime(), 1.0f / 3.0f, 0.01f);

  parking->parked = false;
  world.Step();
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_FALSE(animator->GetBool("IsParked"));
  EXPECT_FALSE(animator->GetBool("NeverSet"));
}

// Disabled halfway through Wave, the animator must not advance at all, hence the exact comparison.
// After 60 more frames the time would be about 1.5 s of a 1 s state, and it stops at 1 where a
// loop would wrap to 0.5.
TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsPoseAndAPoseThatDoesNotLoopHoldsItsEnd) {
  animator->Play("Wave");
  world.Step(30);
  animator->SetEnabled(false);
  const float held = animator->normalizedTime();
  parking->parked = true;
  world.Step(30);
  EXPECT_EQ(animator->currentStateName(), "Wave");
  EXPECT_EQ(animator->normalizedTime(), held);
  animator->SetEnabled(true);
  world.Step(60);
  EXPECT_EQ(animator->normalizedTime(), 1.0f);
}

TEST(AnimatorFile, AStateWithoutANameIsAnErrorNamingTheField) {
  TestWorld world;
  // Caught by hand because the message matters: it has to lead the scene's author to the faulty
  // field.
  try {
    world.LoadSceneText("Broken", R"({"objects": [{"name": "Figure", "components": [
      {"type": "Animator", "states": [{"length": 1.0}]}]}]})");
    FAIL() << "the scene loaded";
  } catch (const std::exception& error) {
    EXPECT_NE(std::string(error.what()).find("states"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("missing \"name\""), std::string::npos)
        << error.what();
  }
}

// Unlike a missing name, a wrong target does not stop the scene from loading; the log line names
// the object and the state.
TEST(AnimatorFile, ATransitionToAnUnknownStateIsLogged) {
  TestWorld world;
  world.LoadSceneText("Typo", R"({"objects": [{"name": "Door", "components": [
    {"type": "Animator", "states": [{"name": "Closed"}],
     "transitions": [{"from": "Closed", "to": "Opne", "parameter": "Open"}]}]}]})");
  const auto lines = detail::LoggedSince(0).lines;
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line == "Animator on Door: no state \"Opne\"";
  }));
}

}  // namespace
}  // namespace testing
}  // namespace curbside
