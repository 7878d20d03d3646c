// The tutorial on a small overlay: its ten steps in order with their sounds
// and delays, the stored "On" and the controls brought back, and skipping.
#include "game/presentation/tutorial.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_backend.h"
#include "support/test_world.h"

namespace curbside::testing {
namespace {

// Counts the sounds started and plays none. It holds a reference to the fixture's counter, so it
// must be replaced before that counter goes away.
class SoundCounter final : public detail::AudioBackend {
 public:
  explicit SoundCounter(int& plays) : plays_(plays) {}
  void Play(const detail::AudioPlay&) override { ++plays_; }
  void Stop(int) override {}

 private:
  int& plays_;
};

// One tutorial step: the part it reveals, the indicator that goes with it, the method that ends
// the step, and whether its appearance makes a sound besides the one made on ending it.
struct Step {
  const char* element;
  const char* indicator;
  void (Tutorial::*advance)();
  bool soundWhenShown;
};
// In the order the tutorial shows them. ShownParts reports in this order too, and the scene below
// is built from the same table.
const Step kSteps[] = {
    {"_map", "_mapIndicator", &Tutorial::hideMapIndicator, true},
    {"_timmer", "_timmerIndicator", &Tutorial::hideTimeIndicator, true},
    {"_pauseBtn", "_pauseBtnIndicator", &Tutorial::hidePauseIndicator, false},
    {"_camera", "_cameraIndicator", &Tutorial::hideCameraCountIndicator, false},
    {"_horn", "_hornIndicator", &Tutorial::hideHornIndicator, false},
    {"_race", "_raceButtonIndicator", &Tutorial::hideRaceIndicator, false},
    {"_brake", "_brakeIndicator", &Tutorial::hideBrakeIndicator, false},
    {"_left", "_leftButtonIndicator", &Tutorial::hideLeftIndicator, false},
    {"_right", "_rightButtonIndicator", &Tutorial::hideRightIndicator, false},
    {"_pick", "_pickIndicator", &Tutorial::hidePickIndicator, false},
};

// Every element and indicator is a child of the overlay named as its field.
std::string OverlayScene() {
  std::string children;
  std::string fields;
  // Each name is used twice: as an inactive child of the overlay and as a field that refers to
  // that child by its path. The children are joined by commas, while each field begins with one
  // because it follows "_audioSource" in the object.
  for (const Step& step : kSteps) {
    for (const char* name : {step.element, step.indicator}) {
      children += std::string(children.empty() ? "" : ",") + R"({"name": ")" + name +
                  R"(", "active": false})";
      fields += std::string(R"(, ")") + name + R"(": {"ref": "Overlay/)" + name + R"("})";
    }
  }
  return R"({"objects": [
    {"name": "Controls", "active": false},
    {"name": "Sound", "components": [{"type": "AudioSource", "clip": "ui_click", "playOnAwake": false}]},
    {"name": "Overlay", "active": false, "components": [{"type": "Tutorial",
      "_tutorial": {"ref": "Overlay"}, "_mainControl": {"ref": "Controls"},
      "_audioSource": {"ref": "Sound"})" +
         fields + R"(}], "children": [)" + children + "]}]}";
}

class TutorialTest : public ::testing::Test {
 protected:
  TutorialTest() {
    // The counter goes in before the overlay is shown, because the first step already plays a
    // sound as it appears. Each test therefore starts with the map step up and one sound counted.
    detail::SetAudioBackend(std::make_unique<SoundCounter>(sounds));
    world.LoadSceneText("Tutorial", OverlayScene());
    overlay()->SetActive(true);  // as the level set-up shows it
    world.Step();
  }
  // Runs before the members are destroyed, so no backend is left holding a reference to a dead
  // counter.
  ~TutorialTest() override { detail::SetAudioBackend(detail::MakeLoggingAudioBackend()); }

  static GameObject* overlay() { return GameObject::Find("Overlay"); }
  static Tutorial& tutorial() { return *overlay()->GetComponent<Tutorial>(); }
  static bool Shown(const char* name) {
    // The part's own flag, which can be true while the overlay around it is hidden.
    return overlay()->transform->Find(name)->gameObject->activeSelf();
  }
  // The names of the shown children of the overlay, in field order.
  static std::vector<std::string> ShownParts() {
    std::vector<std::string> shown;
    for (const Step& step : kSteps) {
      for (const char* name : {step.element, step.indicator}) {
        if (Shown(name)) shown.emplace_back(name);
      }
    }
    return shown;
  }

  TestWorld world;
  int sounds = 0;
};

TEST_F(TutorialTest, TenStepsInOrderEachRevealedAMomentAfterThePreviousButton) {
  std::vector<std::string> revealed;
  int expectedSounds = 0;
  for (std::size_t i = 0; i < std::size(kSteps); ++i) {
    const Step& step = kSteps[i];
    SCOPED_TRACE(step.element);
    if (step.soundWhenShown) ++expectedSounds;
    revealed.emplace_back(step.element);
    // Earlier indicators are hidden again, so the expected list is every element so far plus the
    // current indicator. At the third step that is _map, _timmer, _pauseBtn, _pauseBtnIndicator.
    std::vector<std::string> shown = revealed;
    shown.emplace_back(step.indicator);
    EXPECT_EQ(ShownParts(), shown) << "earlier elements stay, only this indicator is up";
    EXPECT_EQ(sounds, expectedSounds);
    EXPECT_EQ(PreferenceStore::GetInt("On"), 0);

    (tutorial().*step.advance)();
    // Ending a step always adds one sound. With the two that sound on appearing, the whole run
    // comes to 12.
    ++expectedSounds;
    EXPECT_FALSE(Shown(step.indicator));
    EXPECT_EQ(sounds, expectedSounds);
    // The last step has no successor; ending it closes the tutorial, which is checked after the
    // loop.
    if (i + 1 == std::size(kSteps)) break;
    // The two waits bracket the 0.2 s delay: nothing yet at 0.15 s, shown by 0.25 s.
    world.StepSeconds(0.15f);
    EXPECT_FALSE(Shown(kSteps[i + 1].element)) << "not before 0.2 s";
    world.StepSeconds(0.1f);
  }
  EXPECT_EQ(PreferenceStore::GetInt("On"), 1);
  EXPECT_FALSE(overlay()->activeSelf());
  EXPECT_TRUE(GameObject::Find("Controls")->activeSelf());
}

TEST_F(TutorialTest, SkippingEndsAtOnceSilentlyAndAStepAlreadyDueStillShows) {
  // Leaves the reveal of the second step pending, so that the skip happens while it is still due.
  tutorial().hideMapIndicator();
  const int soundsBefore = sounds;
  tutorial().OnSkip();
  EXPECT_FALSE(overlay()->activeSelf());
  EXPECT_TRUE(GameObject::Find("Controls")->activeSelf());
  EXPECT_EQ(PreferenceStore::GetInt("On"), 1);
  EXPECT_EQ(sounds, soundsBefore);
  // Hiding the overlay does not cancel the pending reveal. The part's own flag turns on, but it
  // stays invisible because its parent is inactive.
  world.StepSeconds(0.3f);
  EXPECT_TRUE(Shown("_timmer")) << "inside the hidden overlay";
  EXPECT_FALSE(overlay()->activeInHierarchy());
}

TEST_F(TutorialTest, TheStepDelayFollowsTheTimeScale) {
  Time::SetTimeScale(0.001f);
  tutorial().hideMapIndicator();
  // Five real seconds are only 0.005 scaled seconds, far short of the 0.2 s delay. At normal speed
  // the same pending delay then runs out within 0.3 s.
  world.StepSeconds(5.0f);
  EXPECT_FALSE(Shown("_timmer"));
  Time::SetTimeScale(1.0f);
  world.StepSeconds(0.3f);
  EXPECT_TRUE(Shown("_timmer"));
}

}  // namespace
}  // namespace curbside::testing
