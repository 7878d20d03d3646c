/*
 * Scenario scripts run here one line at a time: a line is split into words, its first word picks
 * the command, and the command acts on the runtime, the world, the preferences or the log.
 * ReadScriptFile loads the text first; Run then passes each line to RunLine, which splits it and
 * hands the words to Execute. Failures travel as exceptions: helpers throw ScriptError, RunLine
 * turns whatever a command throws into a one-line ScriptError, and Run puts the file and line in
 * front. Between lines the runner itself keeps only the log cursor, which ExpectLog moves forward.
 * Execute looks up verbs added through RegisterScriptCommand after its own.
 */
#include "engine/script/script_runner.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>

#include "engine/core/decimal_text.h"
#include "engine/core/log.h"
#include "engine/core/run_length.h"
#include "engine/core/world.h"
#include "engine/json/json_document.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_loads.h"
#include "engine/script/script_values.h"
#include "engine/ui/ui_system.h"
#include "platform/engine.h"

namespace curbside::detail {

namespace {

using nlohmann::json;

// The map lives inside the function so that it is built on the first call. A subsystem may
// therefore register a verb from a static initializer in another source file, whatever order those
// run in.
std::map<std::string, ScriptCommand>& ExtraCommands() {
  static std::map<std::string, ScriptCommand> commands;
  return commands;
}

// Being [[noreturn]], it may stand as the last statement of a function that returns a value, as in
// ParseArgument, and code after a failed check may rely on the check.
[[noreturn]] void Fail(const std::string& message) {
  throw ScriptError(message);
}

// The count includes the verb and any second keyword: "set pref KEY VALUE" is 4 words. Handlers
// call this before they index into the words.
void NeedWords(const std::vector<ScriptWord>& words, std::size_t count, const char* usage) {
  if (words.size() != count) Fail(std::string("usage: ") + usage);
}

// The whole text must be the number: "12x" stops at the x, short of the end, and gives nothing. So
// do a leading '+', which from_chars does not take, and a value beyond long long.
std::optional<long long> ParseInteger(const std::string& text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  auto [last, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || last != end) return std::nullopt;
  return value;
}

// As with ParseInteger, trailing characters make the text no number. Infinities and NaN are
// refused too, so callers can compare the result with a limit without a special case.
std::optional<double> ParseNumber(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [last, error] = ReadDecimal(text.data(), end, value);
  if (error != std::errc() || last != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Bare words that begin like a number are numbers; any other is a string.
bool LooksNumeric(const std::string& text) {
  // front() needs a non-empty word. Bare words from SplitScriptLine hold at least one character,
  // and callers test `quoted` first because a quoted word may be empty.
  const char first = text.front();
  // isdigit is undefined for negative values, which a plain char may hold for non-ASCII text,
  // hence the cast.
  return std::isdigit(static_cast<unsigned char>(first)) || first == '-' || first == '+' ||
         first == '.';
}

// Never returns null: a missing object fails the line, so callers use the result unchecked.
GameObject* FindObject(const std::string& path) {
  GameObject* object = World::Get().FindByPath(path);
  if (!object) Fail("no object at " + path);
  return object;
}

// The component belongs to its object; this pointer is only borrowed for the length of one
// command.
struct MemberPath {
  Component* component;
  std::string member;
};

// "/Path/To/Object:Component.member"
MemberPath ResolveMember(const std::string& text) {
  // Both separators are searched from the end, so object names may contain dots and colons. In
  // "/A.b:Door.open" the colon is at 4 and the last dot at 9, giving object "/A.b", type "Door"
  // and member "open". In "/A.b:Door" the only dot lies before the colon, which is refused.
  const std::size_t colon = text.rfind(':');
  const std::size_t dot = text.rfind('.');
  if (colon == std::string::npos || dot == std::string::npos || dot < colon) {
    Fail("expected /Path/To/Object:Component.member, found " + text);
  }
  GameObject* object = FindObject(text.substr(0, colon));
  const std::string typeName = text.substr(colon + 1, dot - colon - 1);
  Component* component = object->GetComponent(typeName);
  if (!component) Fail(object->path() + " has no " + typeName);
  return {component, text.substr(dot + 1)};
}

// Quotes decide the type: "12" in quotes is a string, a bare 12 an int, a bare 1.5 a float, and a
// bare word that does not begin like a number a string again.
Argument ParseArgument(const ScriptWord& word) {
  if (word.quoted || !LooksNumeric(word.text)) return word.text;
  if (auto whole = ParseInteger(word.text)) {
    // A whole number outside int, such as 3000000000, has already taken this branch, so it skips
    // the float case and reaches Fail instead of being rounded to a float.
    if (*whole >= INT_MIN && *whole <= INT_MAX) return static_cast<int>(*whole);
  } else if (auto number = ParseNumber(word.text); number && std::fabs(*number) <= FLT_MAX) {
    // The FLT_MAX test comes before the cast because converting a double beyond float's range is
    // undefined.
    return static_cast<float>(*number);
  }
  Fail("an argument is a 32-bit integer, a float or a string, found " + QuoteForMessage(word.text));
}

// A bare word that begins like JSON (a number, array, object or literal).
bool LooksLikeJson(const std::string& text) {
  return LooksNumeric(text) || text.front() == '[' || text.front() == '{' || text == "true" ||
         text == "false" || text == "null";
}

// Reads script values for fields: JSON, or any other bare word as a string.
json ParseValue(const ScriptWord& word) {
  // A quoted word is a string even when it reads 5 or true. Bare JSON must be written without
  // spaces, as in [1,2,3], since SplitScriptLine would cut it there; quote marks inside such a
  // word are kept, so ["a","b"] arrives whole.
  if (word.quoted || !LooksLikeJson(word.text)) return word.text;
  try {
    return ParseJson(word.text, /*allowComments=*/false);
  } catch (const JsonInputError& error) {
    Fail("bad JSON value " + QuoteForMessage(word.text) + ": " + error.what());
  }
}

// Handed to a field's reader when a script sets a field. The world already exists at that point,
// so an object reference is looked up and assigned at once; a path that leads nowhere throws
// ScriptError out of the reader.
class WorldReferences final : public FieldReadContext {
 public:
  void DeferReference(const std::string& path, std::function<void(GameObject*)> assign) override {
    assign(FindObject(path));
  }
  // The detail:: qualifier is needed: without it the name would find this method and call itself
  // forever.
  PrefabRef LoadPrefab(const std::string& name) override { return detail::LoadPrefab(name); }
};

// Climbs from the object through its parents, counting the object itself as within. Press uses it
// so that a hit on a child, say a label inside a button, counts as a hit on the button.
bool IsWithin(const GameObject* object, const GameObject* ancestor) {
  for (const GameObject* at = object; at;
       at = at->transform->parent() ? at->transform->parent()->gameObject : nullptr) {
    if (at == ancestor) return true;
  }
  return false;
}

}  // namespace

// Registering a verb again replaces the earlier command. Execute tries its own verbs first, so a
// command under a name such as "load" is not reached.
void RegisterScriptCommand(const std::string& verb, ScriptCommand command) {
  ExtraCommands()[verb] = std::move(command);
}

// Works through the line character by character, in one of three states: between words, in a
// quoted word or in a bare word. The `quoted` flag is kept because later parsing treats "5" and 5
// differently.
std::vector<ScriptWord> SplitScriptLine(const std::string& line) {
  std::vector<ScriptWord> words;
  std::size_t at = 0;
  while (at < line.size()) {
    const char c = line[at];
    // A carriage return counts as a blank, so scripts with Windows line ends split the same way;
    // ReadScriptFile leaves that character on the line.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++at;
    } else if (c == '#') {
      // A '#' starts a comment only where a word could begin: a#b is one word, and a '#' inside
      // quotes is text.
      break;
    } else if (c == '"') {
      // The word is pushed even if nothing stands between the quotes, so "" counts as a word. The
      // closing quote ends it at once: "a"b is two words.
      ScriptWord word{"", true};
      ++at;
      bool closed = false;
      while (at < line.size()) {
        const char d = line[at++];
        if (d == '"') {
          closed = true;
          break;
        }
        // A backslash takes the next character as it is, whatever it is: \" gives a quote and \n
        // the letter n. As the last character of the line it has nothing to escape and is kept,
        // and the string then fails as unterminated.
        if (d == '\\' && at < line.size()) {
          word.text += line[at++];
        } else {
          word.text += d;
        }
      }
      if (!closed) Fail("unterminated string");
      words.push_back(std::move(word));
    } else {
      ScriptWord word;
      while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') {
        word.text += line[at++];
      }
      words.push_back(std::move(word));
    }
  }
  return words;
}

ScriptFile ReadScriptFile(const std::filesystem::path& path) {
  const std::string name = QuoteForMessage(path.string(), 160);
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error) throw ScriptFileError("cannot read script " + name + ": " + error.message());
  // Opening a directory as a file can succeed on some systems and fail only at the first read, so
  // it is ruled out by name beforehand.
  if (std::filesystem::is_directory(status)) {
    throw ScriptFileError("script " + name + " is a directory, not a file");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ScriptFileError("cannot open script " + name);
  ScriptFile script{path, {}};
  for (std::string line; std::getline(in, line);) script.lines.push_back(std::move(line));
  // The loop above ends both at the end of the file and on a read error; bad() tells them apart,
  // so a script cut short by an error is not run as if complete.
  if (in.bad()) throw ScriptFileError("cannot read script " + name);
  return script;
}

// The runtime is held by reference and must outlive the runner.
ScriptRunner::ScriptRunner(Runtime& runtime, ScreenshotWriter screenshot)
    : runtime_(runtime), screenshot_(std::move(screenshot)) {}

void ScriptRunner::Run(const ScriptFile& script) {
  const std::string file = EscapeControl(script.path.string());
  for (std::size_t index = 0; index < script.lines.size(); ++index) {
    try {
      // Once the game has quit, blank and comment lines still pass, but the first line with a
      // command fails. A script may therefore end with the step that quits the game.
      if (runtime_.quitRequested() && !SplitScriptLine(script.lines[index]).empty()) {
        Fail("the game has quit; this and the following lines did not run");
      }
      RunLine(script.lines[index]);
    } catch (const ScriptError& error) {
      // The index starts at 0 and line numbers at 1, hence the + 1.
      throw ScriptError(file + ":" + std::to_string(index + 1) + ": " + error.what());
    }
  }
}

// The check for a game that has quit is made in Run, so a line given here directly is still
// executed after a quit.
void ScriptRunner::RunLine(const std::string& line) {
  // Whatever a command throws (a scene that cannot be found, a file that
  // cannot be written) fails its line, in one line.
  try {
    const auto words = SplitScriptLine(line);
    if (!words.empty()) Execute(words);
  } catch (const std::exception& error) {
    throw ScriptError(EscapeControl(error.what()));
  }
}

// Needs at least one word, which RunLine ensures. Each branch checks its word count itself or
// leaves that to the handler it calls.
void ScriptRunner::Execute(const std::vector<ScriptWord>& words) {
  const std::string& verb = words[0].text;
  if (verb == "load") {
    NeedWords(words, 2, "load \"Scene\"");
    LoadSceneNow(words[1].text);
  } else if (verb == "frames") {
    NeedWords(words, 2, "frames N");
    auto count = ParseFrameCount(words[1].text);
    if (!count) {
      Fail(std::string("frames takes ") + kFrameCountRule + ", found " +
           QuoteForMessage(words[1].text));
    }
    Frames(*count);
  } else if (verb == "seconds") {
    NeedWords(words, 2, "seconds S");
    auto seconds = ParseDuration(words[1].text);
    if (!seconds) {
      Fail(std::string("seconds takes ") + kDurationRule + ", found " +
           QuoteForMessage(words[1].text));
    }
    // Time becomes a whole number of frames: at a step of 0.02 s, 1.5 s is 75 frames. Rounding
    // matters because a quotient may fall just short: 0.3 / 0.1 gives 2.9999999999999996 in
    // doubles, which truncation would turn into 2.
    Frames(std::llround(*seconds / runtime_.virtualStep()));
  } else if (verb == "wait") {
    WaitForScene(words);
  } else if (verb == "press") {
    NeedWords(words, 2, "press /Path/To/Button");
    Press(words[1].text);
  } else if (verb == "key") {
    Key(words);
  } else if (verb == "set" && words.size() > 1 && words[1].text == "pref") {
    SetPref(words);
  } else if (verb == "set" && words.size() > 1 && words[1].text == "field") {
    SetField(words);
  } else if (verb == "expect") {
    Expect(words);
  } else if (verb == "call") {
    Call(words);
  } else if (verb == "screenshot") {
    NeedWords(words, 2, "screenshot FILE");
    screenshot_(words[1].text);
  } else if (auto extra = ExtraCommands().find(verb); extra != ExtraCommands().end()) {
    // The command gets the words after the verb as plain strings, so it cannot tell a quoted word
    // from a bare one. A "set" followed by neither pref nor field also ends up in this lookup.
    std::vector<std::string> rest;
    for (std::size_t i = 1; i < words.size(); ++i) rest.push_back(words[i].text);
    extra->second(rest);
  } else {
    Fail("unknown command " + QuoteForMessage(verb));
  }
}

// A quit ends the loop early without failing this line; Run reports it at the next line that holds
// a command.
void ScriptRunner::Frames(long long count) {
  for (long long i = 0; i < count && !runtime_.quitRequested(); ++i) runtime_.RunFrame();
}

// Runs frames until the named scene is the running one, for as long as a
// whole level may take; the scene is checked before each frame, so a scene
// already running costs no frame.
void ScriptRunner::WaitForScene(const std::vector<ScriptWord>& words) {
  if (words.size() != 4 || words[1].text != "scene") Fail("usage: wait scene \"Scene\" S");
  const auto seconds = ParseDuration(words[3].text);
  if (!seconds) {
    Fail(std::string("wait takes ") + kDurationRule + ", found " + QuoteForMessage(words[3].text));
  }
  const std::string& wanted = words[2].text;
  // The limit counts frames, not wall-clock time. With a step of 0.02 s and S = 1 it is 50: the
  // scene is checked 51 times around 50 frames, and the last check still counts before the line
  // fails.
  const long long limit = std::llround(*seconds / runtime_.virtualStep());
  for (long long frame = 0; SceneManager::activeSceneName() != wanted; ++frame) {
    if (frame == limit || runtime_.quitRequested()) {
      Fail("expected scene " + QuoteForMessage(wanted) + " within " + words[3].text + " s, found " +
           QuoteForMessage(SceneManager::activeSceneName()));
    }
    runtime_.RunFrame();
  }
}

// Presses the way a pointer would, through a hit test at the widget's centre, instead of calling
// the button directly. A widget that is inactive, or hidden there under another, therefore fails
// the line.
void ScriptRunner::Press(const std::string& path) {
  GameObject* target = FindObject(path);
  if (!target->activeInHierarchy()) Fail(path + " is not active");
  auto* rect = target->GetComponent<RectTransform>();
  if (!rect) Fail(path + " is not a widget");
  const Rect area = rect->screenRect();
  const glm::vec2 centre(area.x + area.width / 2.0f, area.y + area.height / 2.0f);
  GameObject* hit = RaycastWidget(centre);
  if (!hit) Fail("nothing to press at " + path);
  if (!IsWithin(hit, target)) Fail(path + " is covered by " + hit->path());
  // Both events are queued before the single frame runs, so a press needs no second frame.
  runtime_.QueuePointer({PointerEvent::Phase::Down, centre, 0});
  runtime_.QueuePointer({PointerEvent::Phase::Up, centre, 0});
  runtime_.RunFrame();
}

void ScriptRunner::Key(const std::vector<ScriptWord>& words) {
  if (words.size() != 2 && words.size() != 3) Fail("usage: key back | key NAME [down|up]");
  // "back" stands for the Escape key. The name is lowercased afterwards, so key names in scripts
  // may be written in either case.
  std::string name = words[1].text == "back" ? KeyCode::Escape : words[1].text;
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (words.size() == 2) {
    // Without a direction the key goes down for one frame. Its release is only queued here and
    // waits for the next frame that a later command runs.
    runtime_.QueueKey(name, true);
    runtime_.RunFrame();
    runtime_.QueueKey(name, false);
    return;
  }
  const std::string& direction = words[2].text;
  if (direction != "down" && direction != "up") Fail("key direction is down or up");
  // With a direction only that half is sent, so a script can hold a key over many frames: "key
  // NAME down", "frames 30", "key NAME up".
  runtime_.QueueKey(name, direction == "down");
  runtime_.RunFrame();
}

void ScriptRunner::SetPref(const std::vector<ScriptWord>& words) {
  NeedWords(words, 4, "set pref KEY VALUE");
  const ScriptWord& value = words[3];
  // Quotes choose the stored type: "5" in quotes is stored as a string, a bare 5 as an integer.
  // Any other bare word is refused.
  if (value.quoted) {
    PreferenceStore::SetString(words[2].text, value.text);
    return;
  }
  auto whole = ParseInteger(value.text);
  // The range is checked in long long before the cast below, so a value that is too large fails
  // instead of being stored changed.
  if (!whole || *whole < INT32_MIN || *whole > INT32_MAX) {
    Fail("a preference is a 32-bit integer or a quoted string, found " +
         QuoteForMessage(value.text));
  }
  PreferenceStore::SetInt(words[2].text, static_cast<std::int32_t>(*whole));
}

void ScriptRunner::Expect(const std::vector<ScriptWord>& words) {
  if (words.size() < 2) Fail("usage: expect WHAT ...");
  const std::string& what = words[1].text;
  if (what == "pref") {
    ExpectPref(words);
  } else if (what == "field") {
    ExpectField(words);
  } else if (what == "scene") {
    NeedWords(words, 3, "expect scene \"Scene\"");
    const std::string found = SceneManager::activeSceneName();
    if (found != words[2].text)
      Fail("expected scene " + QuoteForMessage(words[2].text) + ", found " +
           QuoteForMessage(found));
  } else if (what == "active" || what == "inactive") {
    NeedWords(words, 3, "expect active|inactive /Path");
    GameObject* object = FindObject(words[2].text);
    // One comparison serves both words: `what == "active"` is the wanted state. A missing object
    // has already failed in FindObject, so "inactive" does not pass for an object that is not
    // there.
    if (object->activeInHierarchy() != (what == "active")) {
      Fail("expected " + words[2].text + " " + what + ", found it " +
           (object->activeInHierarchy() ? "active" : "inactive"));
    }
  } else if (what == "text") {
    NeedWords(words, 4, "expect text /Path \"string\"");
    auto* text = FindObject(words[2].text)->GetComponent<Text>();
    if (!text) Fail(words[2].text + " has no Text");
    // The text must match exactly and in full, unlike the substring search of "expect log".
    if (text->text != words[3].text) {
      Fail("expected text " + QuoteForMessage(words[3].text) + " at " + words[2].text + ", found " +
           QuoteForMessage(text->text));
    }
  } else if (what == "log" || (what == "no" && words.size() > 2 && words[2].text == "log")) {
    ExpectLog(words);
  } else {
    Fail("unknown expectation " + QuoteForMessage(what));
  }
}

void ScriptRunner::ExpectPref(const std::vector<ScriptWord>& words) {
  NeedWords(words, 5, "expect pref KEY OP VALUE");
  const std::string& key = words[2].text;
  const std::string& op = words[3].text;
  const ScriptWord& value = words[4];
  json found;
  json expected;
  // The form of the expected value decides which getter reads the preference, so a script has to
  // write it in the type it was stored as.
  if (value.quoted) {
    found = PreferenceStore::GetString(key);
    expected = value.text;
  } else {
    auto whole = ParseInteger(value.text);
    if (!whole)
      Fail("expected a whole number or a quoted string, found " + QuoteForMessage(value.text));
    found = PreferenceStore::GetInt(key);
    expected = *whole;
  }
  // No rotation and no tolerance are passed, so integers compare exactly with all six operators,
  // while strings take only == and !=; another operator throws there.
  if (!CompareScriptValues({found, {}}, op, expected)) {
    Fail("expected pref " + QuoteForMessage(key) + " " + op + " " + Excerpt(expected) + ", found " +
         Excerpt(found));
  }
}

void ScriptRunner::ExpectField(const std::vector<ScriptWord>& words) {
  // "expect field PATH OP VALUE" is 5 words; "within TOLERANCE" makes it 7, with the keyword at
  // index 5 and the number at index 6.
  const bool within = words.size() == 7 && words[5].text == "within";
  if (words.size() != 5 && !within) {
    Fail("usage: expect field /Path:Component.field OP VALUE [within TOLERANCE]");
  }
  MemberPath member = ResolveMember(words[2].text);
  const std::optional<ScriptValue> found = ReadScriptValue(*member.component, member.member);
  if (!found) {
    Fail(member.component->type().name + " has no field " + QuoteForMessage(member.member));
  }
  std::optional<double> tolerance;
  if (within) {
    // A tolerance of 0 is allowed and asks for exact equality; a negative one could never be met
    // and is refused.
    tolerance = ParseNumber(words[6].text);
    if (!tolerance || *tolerance < 0) {
      Fail("within takes a finite number from 0, found " + QuoteForMessage(words[6].text));
    }
  }
  const json expected = ParseValue(words[4]);
  if (!CompareScriptValues(*found, words[3].text, expected, tolerance)) {
    Fail("expected " + words[2].text + " " + words[3].text + " " + Excerpt(expected) +
         (within ? " within " + words[6].text : "") + ", found " + Excerpt(found->value));
  }
}

// "expect log TEXT", "expect log TEXT count N" and "expect no log TEXT", each
// over the lines since the previous log expectation, which this one ends.
void ScriptRunner::ExpectLog(const std::vector<ScriptWord>& words) {
  const bool none = words[1].text == "no";
  const std::size_t textAt = none ? 3 : 2;
  const bool counted = !none && words.size() == 5 && words[3].text == "count";
  if (words.size() != textAt + 1 && !counted) {
    Fail("usage: expect log \"substring\" [count N] | expect no log \"substring\"");
  }
  // -1 stands for "at least one line", the form without a count; "no" is the same as a count of 0.
  // A count from the script cannot be negative, so the mark stays unambiguous.
  std::optional<long long> wanted = none ? 0 : -1;
  if (counted) {
    wanted = ParseInteger(words[4].text);
    if (!wanted || *wanted < 0) {
      Fail("count takes a whole number from 0, found " + QuoteForMessage(words[4].text));
    }
  }
  const std::string& text = words[textAt].text;
  const LogExcerpt since = LoggedSince(logCursor_);
  // The cursor moves before the verdict, so a failed expectation uses up its lines too. Two
  // expectations in a row do not see the same lines: the second starts where the first ended. A
  // usage error above leaves the cursor alone.
  logCursor_ = since.end;
  // Counts lines, not occurrences: a line that holds the text twice counts once.
  const auto found = std::count_if(
      since.lines.begin(), since.lines.end(),
      [&text](const std::string& line) { return line.find(text) != std::string::npos; });
  // Of more lines than the log keeps, the oldest are gone: only finding the
  // text can still be decided.
  const std::string gone = since.dropped == 0 ? ""
                                              : " (and " + std::to_string(since.dropped) +
                                                    " earlier lines no longer kept)";
  if (*wanted < 0) {
    if (found > 0) return;
    Fail("expected a log line containing " + QuoteForMessage(text) +
         " since the previous log expectation, found " + std::to_string(since.lines.size()) +
         " other lines" + gone);
  }
  // A lost line may have held the text, so neither a count nor an absence can be shown from the
  // lines that remain.
  if (since.dropped > 0) {
    Fail("cannot count lines containing " + QuoteForMessage(text) + ": " +
         std::to_string(since.dropped + since.lines.size()) +
         " were logged since the previous log expectation, more than the " +
         std::to_string(kKeptLogLines) + " kept");
  }
  if (found != *wanted) {
    Fail("expected " + std::to_string(*wanted) + " log lines containing " + QuoteForMessage(text) +
         " since the previous log expectation, found " + std::to_string(found));
  }
}

void ScriptRunner::Call(const std::vector<ScriptWord>& words) {
  if (words.size() != 2 && words.size() != 3) Fail("usage: call /Path:Component.Operation [ARG]");
  MemberPath member = ResolveMember(words[1].text);
  const OperationInfo* operation = member.component->type().FindOperation(member.member);
  if (!operation) {
    Fail(member.component->type().name + " has no operation " + QuoteForMessage(member.member));
  }
  // With no third word, a default Argument goes to ConvertArgument, which matches it against what
  // the operation declares.
  const Argument given = words.size() == 3 ? ParseArgument(words[2]) : Argument{};
  try {
    operation->call(*member.component, ConvertArgument(given, operation->argument));
  } catch (const FieldError& error) {
    // Handlers are tried in order. FieldError comes first so that an argument that does not fit is
    // reported as such, and not as something the operation threw.
    Fail(words[1].text + " " + error.what());
  } catch (const std::exception& error) {
    Fail(words[1].text + " threw: " + error.what());
  }
}

// Only fields in the component's own table can be set. What ReadScriptValue adds for reading, such
// as `enabled` or `alpha`, is not found here unless the table lists it.
void ScriptRunner::SetField(const std::vector<ScriptWord>& words) {
  NeedWords(words, 4, "set field /Path:Component.field VALUE");
  MemberPath member = ResolveMember(words[2].text);
  const FieldInfo* field = member.component->type().FindField(member.member);
  if (!field)
    Fail(member.component->type().name + " has no field " + QuoteForMessage(member.member));
  WorldReferences references;
  try {
    // ParseValue and the reference lookup throw ScriptError, which passes by the handler below;
    // only the reader's FieldError gets the member path put in front.
    field->read(*member.component, ParseValue(words[3]), references);
  } catch (const FieldError& error) {
    Fail(words[2].text + ": " + error.what());
  }
}

}  // namespace curbside::detail
