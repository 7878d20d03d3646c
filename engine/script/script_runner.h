// Scenario scripts: plain text, one command a line, '#' starts a comment.
// They drive a running game between frames the way a player and a tester
// would: load scenes, step time, press buttons and keys, and check what the
// game shows and stores.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/script/script_commands.h"

namespace curbside::detail {

// A script that cannot be run at all (missing, a directory, unreadable): a
// failure of the run, unlike a failed line.
class ScriptFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScriptFile {
  std::filesystem::path path;
  std::vector<std::string> lines;
};

// Reads the whole script before anything runs. Throws ScriptFileError.
ScriptFile ReadScriptFile(const std::filesystem::path& path);

struct ScriptWord {
  std::string text;
  bool quoted = false;
};

// Splits a line into words; double-quoted strings (with \" and \\) are one word.
// Throws ScriptError on an unterminated string.
std::vector<ScriptWord> SplitScriptLine(const std::string& line);

class ScriptRunner {
 public:
  using ScreenshotWriter = std::function<void(const std::string& path)>;
  ScriptRunner(Runtime& runtime, ScreenshotWriter screenshot);

  // Runs every line until one fails. Throws ScriptError whose message is one
  // line starting with "FILE:LINE: ", whatever the failing command threw.
  void Run(const ScriptFile& script);
  // Runs one line. Throws ScriptError with a one-line message.
  void RunLine(const std::string& line);

 private:
  void Execute(const std::vector<ScriptWord>& words);
  void Frames(long long count);
  void WaitForScene(const std::vector<ScriptWord>& words);
  void Press(const std::string& path);
  void Key(const std::vector<ScriptWord>& words);
  void SetPref(const std::vector<ScriptWord>& words);
  void Expect(const std::vector<ScriptWord>& words);
  void ExpectPref(const std::vector<ScriptWord>& words);
  void ExpectField(const std::vector<ScriptWord>& words);
  void ExpectLog(const std::vector<ScriptWord>& words);
  void Call(const std::vector<ScriptWord>& words);
  void SetField(const std::vector<ScriptWord>& words);

  Runtime& runtime_;
  ScreenshotWriter screenshot_;
  std::size_t logCursor_ = 0;  // the log's mark at the previous log expectation
};

}  // namespace curbside::detail
