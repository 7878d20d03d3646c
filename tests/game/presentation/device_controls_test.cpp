// The level's on-screen driving controls fit the device: without a touch
// screen and without a control style chosen in the settings they are hidden
// and let presses through, and the key legend shows instead; a chosen style
// or the first finger on the screen brings them up, for the rest of the run.
// Every key the legend names does what its line says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <sstream>

#include "engine/core/log.h"
#include "engine/scene/scene_loads.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_system.h"
#include "engine/vehicle/player_controls.h"
#include "game/level/time_body.h"
#include "support/test_world.h"

namespace curbside::testing {
namespace {

using Phase = detail::PointerEvent::Phase;

constexpr const char* kTouchControls[] = {"Left",        "Right", "SteeringWheel", "Brake",
                                          "Accelerator", "Horn",  "Rewind"};

glm::vec2 CentreOf(const std::string& path) {
  const Rect rect = detail::FrameOf(*GameObject::Find(path)).ScreenRect();
  return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
}

void StartLevel(TestWorld& world, std::optional<int> storedControls) {
  PreferenceStore::SetInt("Level", 1);
  PreferenceStore::SetInt("On", 1);  // the tutorial was seen: the controls are up
  if (storedControls) PreferenceStore::SetInt("Controls", *storedControls);
  detail::LoadSceneNow("Game Play");
  world.Step();
}

// The touch controls all as one: shown or hidden, nothing in between.
void ExpectTouchControls(bool shown) {
  for (const char* name : kTouchControls) {
    SCOPED_TRACE(name);
    const auto* group =
        GameObject::Find(std::string("Canvas/Controls/") + name)->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, shown ? 1.0f : 0.0f);
    EXPECT_EQ(group->blocksRaycasts, shown);
  }
  EXPECT_EQ(GameObject::Find("Canvas/Controls/Keys")->activeSelf(), !shown);
}

// What a mouse held on the gas pedal does to the taxi's input.
float ThrottleFromAMouseOnGas(TestWorld& world) {
  const glm::vec2 gas = CentreOf("Canvas/Controls/Accelerator");
  world.runtime().QueuePointer({Phase::Down, gas, 0});
  world.Step();
  const float throttle = detail::OnScreenDrive().throttle;
  world.runtime().QueuePointer({Phase::Up, gas, 0});
  world.Step();
  return throttle;
}

TEST(DeviceControls, ShowOnlyWithATouchScreenOrAChosenControlStyle) {
  const struct {
    const char* name;
    std::optional<int> storedControls;
    bool shown;
  } cases[] = {
      {"a fresh player at a desk", std::nullopt, false},
      {"touch buttons chosen", 0, true},
      {"steering wheel chosen", 1, true},
      {"tilt chosen", 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld world;
    StartLevel(world, c.storedControls);
    ExpectTouchControls(c.shown);
    EXPECT_EQ(ThrottleFromAMouseOnGas(world), c.shown ? 1.0f : 0.0f)
        << "the mouse presses the pedal exactly when it is shown";
    EXPECT_EQ(detail::RaycastWidget(CentreOf("Canvas/Controls/Horn")) ==
                  GameObject::Find("Canvas/Controls/Horn"),
              c.shown);
  }
}

TEST(DeviceControls, TheFirstFingerShowsThemForTheRestOfTheRunAndAMouseDoesNot) {
  TestWorld world;
  StartLevel(world, std::nullopt);
  world.Click({640.0f, 300.0f});  // the mouse: still a desk
  world.Step();
  ExpectTouchControls(false);

  const glm::vec2 street{640.0f, 300.0f};
  world.runtime().QueuePointer({Phase::Down, street, 1});
  world.runtime().QueuePointer({Phase::Up, street, 1});
  world.Step(2);
  ExpectTouchControls(true);
  EXPECT_EQ(ThrottleFromAMouseOnGas(world), 1.0f);

  detail::LoadSceneNow("Game Play");  // the next level
  world.Step();
  ExpectTouchControls(true);
}

TEST(DeviceControls, TheSystemsTouchScreenShowsThemFromTheStart) {
  TestWorld world;
  detail::InputEvents announced;
  announced.touchScreen = true;
  detail::InputState::Get().BeginFrame(announced);
  StartLevel(world, std::nullopt);
  ExpectTouchControls(true);
}

// The keys of one legend line, as the keyboard names them: "W / Up" is w and up.
std::vector<std::string> KeysOf(const std::string& shown) {
  std::vector<std::string> keys;
  std::istringstream words(shown);
  for (std::string word; words >> word;) {
    if (word == "/") continue;
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    keys.push_back(word);
  }
  return keys;
}

bool HornPlayed(std::size_t since) {
  const auto lines = detail::LoggedSince(since).lines;
  return std::find(lines.begin(), lines.end(), "Audio: play \"horn\" at volume 1") != lines.end();
}

TEST(KeyLegend, EveryKeyItNamesDoesWhatItsLineSays) {
  using Check = std::function<bool(std::size_t logMark)>;
  const std::map<std::string, Check> effects = {
      {"Gas", [](std::size_t) { return detail::KeyboardDrive().throttle > 0.0f; }},
      {"Brake", [](std::size_t) { return detail::KeyboardDrive().throttle < 0.0f; }},
      {"SteerLeft", [](std::size_t) { return detail::KeyboardDrive().steer < 0.0f; }},
      {"SteerRight", [](std::size_t) { return detail::KeyboardDrive().steer > 0.0f; }},
      {"Handbrake", [](std::size_t) { return detail::KeyboardDrive().handbrake; }},
      {"Horn", HornPlayed},
      {"Rewind", [](std::size_t) { return TimeBody::instance->isRewinding; }},
  };
  TestWorld world;
  StartLevel(world, std::nullopt);
  world.StepSeconds(1.0f);  // something recorded to rewind
  Transform* legend = GameObject::Find("Canvas/Controls/Keys")->transform;
  std::set<std::string> named;
  for (int i = 0; i < legend->childCount(); ++i) {
    const GameObject& line = *legend->GetChild(i)->gameObject;
    SCOPED_TRACE(line.name);
    named.insert(line.name);
    const auto effect = effects.find(line.name);
    ASSERT_NE(effect, effects.end()) << "a line the test does not know";
    const std::string shown = GameObject::Find(line.path() + "/Keys")->GetComponent<Text>()->text;
    const std::vector<std::string> keys = KeysOf(shown);
    EXPECT_FALSE(keys.empty());
    for (const std::string& key : keys) {
      SCOPED_TRACE(key);
      const std::size_t mark = detail::LogMark();
      world.runtime().QueueKey(key, true);
      world.Step();
      EXPECT_TRUE(effect->second(mark)) << "\"" << shown << "\" names a key that does not";
      world.runtime().QueueKey(key, false);
      world.Step();
    }
  }
  EXPECT_EQ(named.size(), effects.size()) << "every driving action has its line";
}

}  // namespace
}  // namespace curbside::testing
