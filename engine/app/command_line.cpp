/*
 * Turns the executable's arguments into a CommandLine and holds the help text. ParseCommandLine
 * walks the arguments once through a Reader, which hands out switches and their values in order,
 * and small parsers check the values that are not plain text. Bad input leaves as a UsageError, so
 * a caller gets either a complete result or a reason.
 */
#include "engine/app/command_line.h"

#include <cmath>

namespace curbside::detail {

namespace {

// Holds a reference to the arguments, so the vector must outlive the reader.
class Reader {
 public:
  explicit Reader(const std::vector<std::string>& arguments) : arguments_(arguments) {}
  bool Done() const { return next_ >= arguments_.size(); }
  // Does not check the end; call Done first, as Value and the parse loop do.
  const std::string& Take() { return arguments_[next_++]; }
  // Takes the next argument whatever it looks like: after --data-dir, the text --headless would be
  // the directory's name.
  const std::string& Value(const std::string& option) {
    if (Done()) throw UsageError(option + " needs a value");
    return Take();
  }

 private:
  const std::vector<std::string>& arguments_;
  std::size_t next_ = 0;
};

// Zero is accepted despite the name.
double PositiveNumber(const std::string& option, const std::string& text) {
  try {
    std::size_t used = 0;
    const double value = std::stod(text, &used);
    // std::stod stops at the first character it cannot use, so "12abc" gives 12 with used at 2 of
    // 5 and is refused. It also reads "inf" and "nan", hence the finite test. Empty text and
    // values out of range make it throw, which ends in the same UsageError.
    if (used == text.size() && std::isfinite(value) && value >= 0) return value;
  } catch (const std::exception&) {
  }
  throw UsageError(option + " takes a number of 0 or more, not \"" + text + "\"");
}

std::uint32_t Seed(const std::string& text) {
  const double value = PositiveNumber("--seed", text);
  // A double holds every whole number of this size exactly, so 4294967295 passes and 4294967296
  // does not. The check must come before the cast, which is undefined for values that do not fit.
  // 7.5 fails the floor test, while 1e3 is a valid way to write 1000.
  if (value != std::floor(value) || value > 4294967295.0) {
    throw UsageError("--seed takes a whole number from 0 to 4294967295, not \"" + text + "\"");
  }
  return static_cast<std::uint32_t>(value);
}

RuntimePlatform ParsePlatform(const std::string& text) {
  if (text == "android") return RuntimePlatform::Android;
  if (text == "ios") return RuntimePlatform::IPhonePlayer;
  throw UsageError("--platform is android or ios, not \"" + text + "\"");
}

std::pair<std::string, bool> ParseRemote(const std::string& text) {
  const std::size_t equals = text.find('=');
  // An equals sign in first place would mean an empty key.
  if (equals == std::string::npos || equals == 0) {
    throw UsageError("--remote takes KEY=true or KEY=false, not \"" + text + "\"");
  }
  // The split is at the first equals sign. AdsStatus=false has it at 9, giving the key AdsStatus
  // and false; a=b=true leaves the value b=true and is refused.
  const std::string value = text.substr(equals + 1);
  if (value != "true" && value != "false") {
    throw UsageError("--remote takes KEY=true or KEY=false, not \"" + text + "\"");
  }
  return {text.substr(0, equals), value == "true"};
}

}  // namespace

// Optional fields stay empty when their switch is absent, so the caller can tell that from a given
// 0 or false. A repeated switch overwrites its earlier value, except --remote and --scenes, which
// collect theirs in order.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  Reader reader(arguments);
  while (!reader.Done()) {
    const std::string option = reader.Take();
    if (option == "--help" || option == "-h") {
      // Parsing goes on after --help, so a bad switch behind it still throws.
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
      // Shares one field with --online, so the later of the two wins.
      line.online = false;
    } else if (option == "--seconds") {
      line.seconds = PositiveNumber(option, reader.Value(option));
    } else if (option == "--frames") {
      line.frames = static_cast<long>(PositiveNumber(option, reader.Value(option)));
    } else if (option == "--screenshot") {
      line.screenshot = reader.Value(option);
    } else if (option == "--script") {
      line.script = reader.Value(option);
    } else if (option == "--assets") {
      line.assets = reader.Value(option);
    } else if (option == "--seed") {
      line.seed = Seed(reader.Value(option));
    } else if (option == "--scenes") {
      line.sceneSets.push_back(reader.Value(option));
    } else {
      throw UsageError("unknown switch \"" + option + "\" (see --help)");
    }
  }
  return line;
}

// The raw string keeps line breaks and spacing as typed. A new branch in ParseCommandLine needs
// its own line here.
std::string UsageText() {
  return R"(Usage: curbside [switches]

Curbside, a city taxi game. Without switches it opens a window on the splash screen.

  --headless              run without a window on a virtual clock (1/60 s a frame, no waiting)
  --data-dir DIR          keep the player's data in DIR (default $XDG_DATA_HOME/curbside,
                          or ~/.local/share/curbside)
  --platform android|ios  behave as that phone platform (advertising paths)
  --remote KEY=true|false set a remote setting, e.g. --remote AdsStatus=false
  --online, --offline     force what the internet-reachability check reports
  --seconds N             stop after N seconds of game time (unscaled)
  --frames N              stop after N frames
  --screenshot FILE       write the last frame as PNG (offscreen when headless)
  --script FILE           run a scenario script, then stop; exit 1 if an expectation fails
  --scenes SET            look up scenes in assets/scenes/SET first (e.g. placement-test)
  --seed N                repeat the random numbers of an earlier run (the log names its seed)
  --assets DIR            read scenes and templates from DIR instead of the built-in assets
  --help                  show this text

Exit status: 0 on success, 1 when a script expectation fails, 2 for any other failure.
)";
}

}  // namespace curbside::detail
