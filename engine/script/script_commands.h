// Extension point of the scenario-script runner: a subsystem adds a verb
// (for example "ads") without touching the runner.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace curbside::detail {

// A failed command or expectation; the runner adds file and line.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Receives the words after the verb; double-quoted strings arrive unquoted as one word.
using ScriptCommand = std::function<void(const std::vector<std::string>& words)>;
void RegisterScriptCommand(const std::string& verb, ScriptCommand command);

}  // namespace curbside::detail
