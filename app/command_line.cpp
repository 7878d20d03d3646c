/*
 * Turns the executable's arguments into a CommandLine. SwitchTable binds each switch to a callback
 * that checks its text and writes straight into the caller's CommandLine, so parsing and filling
 * are one step and the same table also prints the help. Callbacks report bad values as UsageError,
 * and ParseCommandLine rewords CLI11's own errors as UsageError too, so a caller handles one kind
 * for a mistyped line. The table holds a reference to the CommandLine, which therefore has to
 * outlive it.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/run_length.h"
#include "engine/json/json_document.h"

namespace curbside::detail {

namespace {

// The option name serves only the message; what counts as a duration is decided by ParseDuration,
// whose empty result becomes the error.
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
  // Read in 64 bits, so that 4294967296 arrives intact and fails the comparison below; a number
  // too long even for 64 bits is caught by the error code.
  std::uint64_t value = 0;
  const bool digits = !text.empty() && std::all_of(text.begin(), text.end(),
                                                   [](unsigned char c) { return std::isdigit(c); });
  // The end pointer has to reach the end of the text: "12x" stops at the x and is refused instead
  // of being read as 12.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (!digits || error != std::errc() || end != text.data() + text.size() || value > 4294967295u) {
    throw UsageError("--seed takes a whole number from 0 to 4294967295, not " +
                     QuoteForMessage(text));
  }
  return static_cast<std::uint32_t>(value);
}

int Level(const std::string& text) {
  // The frame-count parser is borrowed for its whole-number check. The range is tested before the
  // cast to int, so "0" and "16" are refused and no value is narrowed with loss.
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
  // Splits at the first equals sign, so a key cannot contain one: "A=b=true" leaves the value
  // "b=true", which is refused below. An equals sign in front would mean an empty key and is
  // refused here.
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

// One switch that takes a value: NAME VALUE or NAME=VALUE. Each use is
// checked as it is read, in order, and a later one overrides an earlier one.
void AddValue(CLI::App& app, const std::string& name, const std::string& valueName,
              const std::string& help, std::function<void(const std::string&)> take) {
  // Triggering on parse runs the callback at each use, so `--level 3 --level 5` checks both and
  // keeps 5. Callbacks that append, as for --remote and --scenes, collect their uses instead. One
  // value is expected per use, which is why front() is enough.
  app.add_option(
         name,
         [take = std::move(take)](const CLI::results_t& values) {
           take(values.front());
           return true;
         },
         help)
      ->type_name(valueName)
      ->expected(1)
      ->trigger_on_parse();
}

void AddFlag(CLI::App& app, const std::string& name, const std::string& help,
             std::function<void()> set) {
  // The count CLI11 passes is ignored, since repeating a flag changes nothing. With overrides
  // disabled, `--headless=false` is an error and does not quietly switch the flag on. Triggering
  // on parse keeps the typed order, which --online and --offline depend on.
  app.add_flag_function(
         name, [set = std::move(set)](std::int64_t) { set(); }, help)
      ->disable_flag_override()
      ->trigger_on_parse();
}

constexpr const char* kDescription =
    "Curbside, a city taxi game. Without switches it opens a window on the splash screen.";
constexpr const char* kFooter =
    "Exit status: 0 on success, 1 when a script expectation fails or the autopilot's run does\n"
    "not complete its level, 2 for any other failure.";

// The switches, their help and what each does to `line`: --help prints this table.
std::unique_ptr<CLI::App> SwitchTable(CommandLine& line) {
  auto app = std::make_unique<CLI::App>(kDescription, "curbside");
  // Unknown arguments are collected instead of raising an error, so that ParseCommandLine can name
  // the first one in its own words.
  app->allow_extras();
  app->footer(kFooter);
  app->get_formatter()->column_width(30);
  app->set_help_flag("-h,--help", "show this text");
  app->set_version_flag("--version", std::string("curbside ") + CURBSIDE_VERSION,
                        "show the version");
  CLI::App& a = *app;
  AddFlag(a, "--headless", "run without a window on a virtual clock (1/60 s a frame, no waiting)",
          [&line] { line.headless = true; });
  AddValue(a, "--data-dir", "DIR",
           "keep the player's data in DIR (default $XDG_DATA_HOME/curbside)",
           [&line](const std::string& v) { line.dataDir = v; });
  AddValue(a, "--platform", "android|ios", "behave as that phone platform (advertising paths)",
           [&line](const std::string& v) { line.platform = ParsePlatform(v); });
  AddValue(a, "--remote", "KEY=true|false", "set a remote setting, e.g. --remote AdsStatus=false",
           [&line](const std::string& v) { line.remote.push_back(ParseRemote(v)); });
  // Both switches write the same optional: the last one typed wins, and with neither it stays
  // empty, which is different from false.
  AddFlag(a, "--online", "report the internet as reachable", [&line] { line.online = true; });
  AddFlag(a, "--offline", "report the internet as unreachable", [&line] { line.online = false; });
  AddValue(a, "--seconds", "N", "stop after N seconds of game time (unscaled), 0 to 1000000",
           [&line](const std::string& v) { line.seconds = Seconds("--seconds", v); });
  AddValue(a, "--frames", "N", "stop after N frames, a whole number from 0 to 100000000",
           [&line](const std::string& v) { line.frames = Frames("--frames", v); });
  AddValue(a, "--screenshot", "FILE", "write the last frame as PNG (offscreen when headless)",
           [&line](const std::string& v) { line.screenshot = v; });
  AddValue(a, "--script", "FILE",
           "run a scenario script, then stop; exit 1 if one of its lines fails",
           [&line](const std::string& v) { line.script = v; });
  AddValue(a, "--scenes", "SET", "look up scenes in assets/scenes/SET first (e.g. placement-test)",
           [&line](const std::string& v) { line.sceneSets.push_back(v); });
  AddValue(a, "--seed", "N", "repeat the random numbers of an earlier run (the log names its seed)",
           [&line](const std::string& v) { line.seed = Seed(v); });
  AddValue(a, "--assets", "DIR", "read scenes, templates, models and sounds from DIR",
           [&line](const std::string& v) { line.assets = v; });
  AddValue(a, "--level", "N",
           "play level N (1 to " + std::to_string(kLevelCount) +
               ") as a returning player, starting in the level",
           [&line](const std::string& v) { line.level = Level(v); });
  AddFlag(a, "--autopilot",
          "let the autopilot drive the level; exit 0 when it completes it, 1 when not",
          [&line] { line.autopilot = true; });
  AddFlag(a, "--show-fps", "show the frame rate from the start (F3 shows and hides it)",
          [&line] { line.showFps = true; });
  return app;
}

// CLI11 names the switch first: "--frames: 1 required N missing" for a
// switch without its value, "headless was given a disallowed flag
// override" (without its dashes) for a value given to one that takes none.
std::string MismatchMessage(const CLI::ArgumentMismatch& error) {
  // The two cases are told apart by the wording of CLI11's message, so a change of that wording
  // would send them to the unchanged return below.
  const std::string message = error.what();
  constexpr std::string_view kOverride = " was given a disallowed flag override";
  if (message.ends_with(kOverride)) {
    // "headless" becomes "--headless takes no value"; the dashes are added only where the message
    // lacks them.
    const std::string name = message.substr(0, message.size() - kOverride.size());
    return (name.starts_with("--") ? name : "--" + name) + " takes no value";
  }
  const std::size_t colon = message.find(':');
  if (colon == std::string::npos || !message.starts_with("--")) return message;
  // "--frames: 1 required N missing" is cut at the colon and becomes "--frames needs a value".
  return message.substr(0, colon) + " needs a value";
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  const std::unique_ptr<CLI::App> app = SwitchTable(line);
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  // CLI11 reports help and version by throwing, and both types derive from ParseError, as
  // ArgumentMismatch does. Their handlers therefore have to stand before the general one, or
  // --help would end as a UsageError. A UsageError thrown by a callback is not a ParseError and
  // passes through unchanged.
  try {
    app->parse(reversed);
  } catch (const CLI::CallForHelp&) {
    line.help = true;
  } catch (const CLI::CallForVersion&) {
    line.version = true;
  } catch (const CLI::ArgumentMismatch& error) {
    throw UsageError(MismatchMessage(error));
  } catch (const CLI::ParseError& error) {
    throw UsageError(error.what());
  }
  // Reached after the help and version handlers as well, since they only set a flag and do not
  // return.
  if (const std::vector<std::string> extra = app->remaining(); !extra.empty()) {
    throw UsageError("unknown switch " + QuoteForMessage(extra.front()) + " (see --help)");
  }
  return line;
}

std::string UsageText() {
  // The table needs a CommandLine to bind to; nothing is parsed here, so it is never written.
  CommandLine unused;
  return SwitchTable(unused)->help();
}

std::string VersionText() {
  return std::string("curbside ") + CURBSIDE_VERSION + "\n";
}

}  // namespace curbside::detail
