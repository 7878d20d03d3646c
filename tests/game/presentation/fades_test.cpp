/*
 * Runs the two screen fades on a small scene built from JSON text and checks the cover's alpha and
 * visibility frame by frame. CoverScene() wraps one fader component in a scene, and Cover() finds
 * its image once that scene is loaded. A fader starts in the first step after the load, so
 * anything it should find must be set before that step. Scene loads are recorded by ScriptedLoads
 * and compared by name.
 */
#include <gtest/gtest.h>

#include "game/presentation/fade_in.h"
#include "game/presentation/fade_out.h"
#include "support/scripted_load.h"
#include "support/test_world.h"

namespace curbside {
namespace {

using testing::ScriptedLoads;
using testing::TestWorld;

// The argument is the component's whole JSON object, pasted in unchanged. It must refer to the
// image as Canvas/Cover, the path built here.
std::string CoverScene(const std::string& fader) {
  return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Cover", "active": )" +
         std::string(fader == "FadeIn" ? "false" : "true") +
         R"(, "rect": {}, "components": [{"type": "Image"}]}]},
    {"name": "Fader", "components": [)" +
         fader + "]}]}";
}

Image* Cover() {
  return GameObject::Find("Canvas/Cover")->GetComponent<Image>();
}

TEST(FadeIn, RestoresTimeScaleCoversAndLoadsAfterOnePointOneSeconds) {
  TestWorld world;
  ScriptedLoads loads;
  // Slowed before the load, so the check after the first step shows the fader itself puts the
  // scale back to 1.
  Time::SetTimeScale(0.2f);
  world.LoadSceneText("Level",
                      CoverScene(R"({"type": "FadeIn", "splashImage": {"ref": "Canvas/Cover"},
    "loadLevel": "Game Over", "time": 3})"));
  world.Step();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(Cover()->gameObject->activeSelf());
  EXPECT_LT(Cover()->crossFadeAlpha(), 0.05f) << "the cover starts transparent";
  // The load is due between the checks at about 1.0 and 1.2 s, although the fade's own time is 3
  // s.
  world.StepSeconds(1.0f);
  EXPECT_TRUE(loads.requested.empty());
  world.StepSeconds(0.2f);
  EXPECT_EQ(loads.requested, std::vector<std::string>{"Game Over"});
  // About 1.2 s into a 3 s fade the alpha is near 0.4, well inside both bounds.
  EXPECT_LT(Cover()->crossFadeAlpha(), 0.6f) << "a 3 s fade is not opaque when the load starts";
  EXPECT_GT(Cover()->crossFadeAlpha(), 0.2f);
}

TEST(FadeOut, HidesTheCoverAfterItsTime) {
  struct Case {
    float time;
    int framesUntilHidden;
  };
  // Frames are counted after the one that runs Start. A time of 0 still shows the cover through
  // Start and hides it one frame later; 0.5 s hides it on the 30th.
  for (const Case& c : {Case{0.0f, 1}, Case{0.5f, 30}}) {
    TestWorld world;
    world.LoadSceneText("Level",
                        CoverScene(R"({"type": "FadeOut", "splashImage": {"ref": "Canvas/Cover"},
      "time": )" + std::to_string(c.time) +
                                   "}"));
    world.Step();  // Start
    world.Step(c.framesUntilHidden - 1);
    EXPECT_TRUE(Cover()->gameObject->activeSelf()) << "time " << c.time;
    world.Step();
    EXPECT_FALSE(Cover()->gameObject->activeSelf()) << "time " << c.time;
    EXPECT_LT(Cover()->crossFadeAlpha(), 0.05f);
  }
}

TEST(FadeOut, StartsFromTheAlphaTheCoverHas) {
  TestWorld world;
  world.LoadSceneText("Level",
                      CoverScene(R"({"type": "FadeOut", "splashImage": {"ref": "Canvas/Cover"},
    "time": 1})"));
  Cover()->SetCrossFadeAlpha(0.5f);
  world.Step();  // Start
  world.StepSeconds(0.5f);
  // Half of a one-second fade takes 0.5 down to 0.25; a fade that began at full alpha would be at
  // 0.5 here.
  EXPECT_NEAR(Cover()->crossFadeAlpha(), 0.25f, 0.02f);
}

}  // namespace
}  // namespace curbside
