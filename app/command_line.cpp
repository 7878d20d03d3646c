#include "app/command_line.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/run_length.h"
#include "engine/json/json_document.h"

namespace curbside::detail {

namespace {

class Reader {
 public:
  explicit Reader(const std::vector<std::string>& arguments) : arguments_(arguments) {}
  bool Done() const { return next_ >= arguments_.size(); }
  const std::string& Take() { return arguments_[next_++]; }
  const std::string& Value(const std::string& option) {
    if (Done()) throw UsageError(option + " needs a value");
    return Take();
  }

 private:
  const std::vector<std::string>& arguments_;
  std::size_t next_ = 0;
};

double Seconds(const std::string& option, const std::string& text) {
  if (auto seconds = ParseDuration(text)) return *seconds;
  throw UsageError(option + " takes " + kDurationRule + ", not " + QuoteForMessage(text));
}

long long Frames(const std::string& option, const std::string& text) {
  if (auto frames = ParseFrameCount(text)) return *frames;
  throw UsageError(option + " takes " + kFrameCountRule + ", not " + QuoteForMessage(text));
}

// Digits only, as counts are: a seed is repeated by copying it from the log.
std::uint32_t Seed(const std::string& text) {
  std::uint64_t value = 0;
  const bool digits = !text.empty() && std::all_of(text.begin(), text.end(),
                                                   [](unsigned char c) { return std::isdigit(c); });
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (!digits || error != std::errc() || end != text.data() + text.size() || value > 4294967295u) {
    throw UsageError("--seed takes a whole number from 0 to 4294967295, not " +
                     QuoteForMessage(text));
  }
  return static_cast<std::uint32_t>(value);
}

int Level(const std::string& text) {
  const std::optional<long long> level = ParseFrameCount(text);
  if (!level || *level < 1 || *level > kLevelCount) {
    throw UsageError("--level takes a level from 1 to " + std::to_string(kLevelCount) + ", not " +
                     QuoteForMessage(text));
  }
  return static_cast<int>(*level);
}

RuntimePlatform ParsePlatform(const std::string& text) {
  if (text == "android") return RuntimePlatform::Android;
  if (text == "ios") return RuntimePlatform::IPhonePlayer;
  throw UsageError("--platform is android or ios, not " + QuoteForMessage(text));
}

std::pair<std::string, bool> ParseRemote(const std::string& text) {
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos || equals == 0) {
    throw UsageError("--remote takes KEY=true or KEY=false, not " + QuoteForMessage(text));
  }
  const std::string value = text.substr(equals + 1);
  if (value != "true" && value != "false") {
    throw UsageError("--remote takes KEY=true or KEY=false, not " + QuoteForMessage(text));
  }
  return {text.substr(0, equals), value == "true"};
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  Reader reader(arguments);
  while (!reader.Done()) {
    const std::string option = reader.Take();
    if (option == "--help" || option == "-h") {
      line.help = true;
    } else if (option == "--headless") {
      line.headless = true;
    } else if (option == "--data-dir") {
      line.dataDir = reader.Value(option);
    } else if (option == "--platform") {
      line.platform = ParsePlatform(reader.Value(option));
    } else if (option == "--remote") {
      line.remote.push_back(ParseRemote(reader.Value(option)));
    } else if (option == "--online") {
      line.online = true;
    } else if (option == "--offline") {
      line.online = false;
    } else if (option == "--seconds") {
      line.seconds = Seconds(option, reader.Value(option));
    } else if (option == "--frames") {
      line.frames = Frames(option, reader.Value(option));
    } else if (option == "--screenshot") {
      line.screenshot = reader.Value(option);
    } else if (option == "--script") {
      line.script = reader.Value(option);
    } else if (option == "--assets") {
      line.assets = reader.Value(option);
    } else if (option == "--seed") {
      line.seed = Seed(reader.Value(option));
    } else if (option == "--autopilot") {
      line.autopilot = true;
    } else if (option == "--level") {
      line.level = Level(reader.Value(option));
    } else if (option == "--show-fps") {
      line.showFps = true;
    } else if (option == "--scenes") {
      line.sceneSets.push_back(reader.Value(option));
    } else {
      throw UsageError("unknown switch " + QuoteForMessage(option) + " (see --help)");
    }
  }
  return line;
}

std::string UsageText() {
  return R"(Usage: curbside [switches]

Curbside, a city taxi game. Without switches it opens a window on the splash screen.

  --headless              run without a window on a virtual clock (1/60 s a frame, no waiting)
  --data-dir DIR          keep the player's data in DIR (default $XDG_DATA_HOME/curbside,
                          or ~/.local/share/curbside)
  --platform android|ios  behave as that phone platform (advertising paths)
  --remote KEY=true|false set a remote setting, e.g. --remote AdsStatus=false
  --online, --offline     force what the internet-reachability check reports
  --seconds N             stop after N seconds of game time (unscaled), 0 to 1000000
  --frames N              stop after N frames, a whole number from 0 to 100000000
  --screenshot FILE       write the last frame as PNG (offscreen when headless)
  --script FILE           run a scenario script, then stop; exit 1 if one of its lines fails
  --scenes SET            look up scenes in assets/scenes/SET first (e.g. placement-test)
  --seed N                repeat the random numbers of an earlier run (the log names its seed)
  --assets DIR            read scenes, templates, models and sounds from DIR instead of the
                          built-in assets
  --level N               play level N (1 to 15) as a returning player, starting in the level
  --autopilot             let the autopilot drive the level; the game ends with the run and
                          exits 0 when the level is complete, 1 when it is not
  --show-fps              show the frame rate from the start (F3 shows and hides it)
  --help                  show this text

Exit status: 0 on success, 1 when a script expectation fails or the autopilot's run does not
complete its level, 2 for any other failure.
)";
}

}  // namespace curbside::detail
