// Scenario-script text against a fresh headless world with a tiny scene: each
// line is split and run, and a line that fails must fail with a ScriptError
// whose message is one line.
// Lines that would step more than a few frames are skipped so that an input
// stays fast; everything else (scene loads, presses, keys, preferences,
// fields, operations, advertising) runs for real.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "app/command_line.h"
#include "engine/script/script_runner.h"
#include "engine/system/application_config.h"
#include "fuzz/fuzz_support.h"
#include "support/test_world.h"

namespace curbside {

// A target for "set field", "expect field" and "call" with each kind of
// field and argument.
class FuzzProbe : public Component {
  CURBSIDE_COMPONENT(FuzzProbe)
  int count = 0;
  float speed = 1.0f;
  bool on = false;
  std::string label;
  glm::vec3 offset{0.0f};
  Ref<GameObject> target;
  void Count() { ++count; }
  void Add(int amount) { count += amount; }
  void Scale(float factor) { speed *= factor; }
  void Name(const std::string& text) { label = text; }
};

CURBSIDE_REGISTER_COMPONENT(FuzzProbe, Field("count", &FuzzProbe::count),
                            Field("speed", &FuzzProbe::speed), Field("on", &FuzzProbe::on),
                            Field("label", &FuzzProbe::label), Field("offset", &FuzzProbe::offset),
                            Field("target", &FuzzProbe::target),
                            Operation("Count", &FuzzProbe::Count),
                            Operation("Add", &FuzzProbe::Add),
                            Operation("Scale", &FuzzProbe::Scale),
                            Operation("Name", &FuzzProbe::Name))

}  // namespace curbside

namespace {

using namespace curbside;

constexpr const char* kScene = R"({"objects": [
  {"name": "Probe", "components": [{"type": "FuzzProbe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Go", "rect": {"sizeDelta": [200, 80]}, "components": [
      {"type": "Image"},
      {"type": "Button", "onClick": [{"target": {"ref": "Probe"}, "component": "FuzzProbe",
                                       "operation": "Count"}]}],
     "children": [{"name": "Label", "rect": {"sizeDelta": [200, 80]},
                   "components": [{"type": "Text", "text": "Go"}]}]}]}]})";

// At most this many frames for one input, so that "frames 100000" stays cheap.
constexpr long long kFramesPerInput = 12;

// The frames a line would step, as far as it says so in a count.
long long FramesOf(const std::vector<detail::ScriptWord>& words, double step) {
  const auto framesIn = [step](const std::string& seconds) {
    return static_cast<long long>(detail::ParseDuration(seconds).value_or(0) / step) + 1;
  };
  if (words.size() == 4 && words[0].text == "wait") return framesIn(words[3].text);
  if (words.size() != 2) return 0;
  if (words[0].text == "frames") return detail::ParseFrameCount(words[1].text).value_or(0);
  if (words[0].text == "seconds") return framesIn(words[1].text);
  return 0;
}

// A failure is reported as one line: no newline or other control character.
void RequireOneLine(std::string_view message) {
  if (std::none_of(message.begin(), message.end(), [](unsigned char c) { return c < 0x20; })) {
    return;
  }
  std::fprintf(stderr, "script_fuzzer: a failure message is not one line\n");
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  testing::TestWorld world;
  detail::ApplicationConfig application;
  application.openUrlsForReal = false;
  detail::ConfigureApplication(application);
  world.LoadSceneText("Fuzz", kScene);
  detail::ScriptRunner runner(world.runtime(), [](const std::string&) {});

  std::istringstream text(fuzz::AsText(data, size));
  long long framesLeft = kFramesPerInput;
  for (std::string line; std::getline(text, line);) {
    try {
      const long long frames =
          FramesOf(detail::SplitScriptLine(line), world.runtime().virtualStep());
      if (frames > framesLeft) continue;
      framesLeft -= frames;
    } catch (const detail::ScriptError&) {
    }
    try {
      runner.RunLine(line);
    } catch (const detail::ScriptError& error) {
      RequireOneLine(error.what());
    }
  }
  return 0;
}
