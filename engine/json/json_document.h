// Reading JSON that comes from outside the program: scene and template files,
// settings files and script values. Every document goes through ParseJson, so
// one depth limit holds everywhere and no fault becomes more than one line.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace curbside::detail {

// The deepest nesting of JSON values, and of object hierarchies built from
// them, that the game accepts. Deeper input is refused rather than walked
// recursively into a stack overflow.
inline constexpr int kMaxJsonDepth = 128;

// A fault in a JSON document. The message is one line and, when the fault
// sits inside the document, starts with its JSON path ("/objects/3: ...").
class JsonInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses text (comments allowed when asked) and refuses documents nested
// deeper than kMaxJsonDepth and numbers out of range. Throws JsonInputError.
nlohmann::json ParseJson(std::string_view text, bool allowComments = true);

// A JSON pointer in the one-line form used by messages: "/" for the root,
// with control characters escaped and long keys cut.
std::string PathForMessage(std::string_view pointer);

// A value as a message quotes it: compact JSON cut to about maxLength
// characters, control characters escaped, invalid UTF-8 replaced.
std::string Excerpt(const nlohmann::json& value, std::size_t maxLength = 48);

// A string as a message quotes it: in double quotes, cut, control characters
// escaped, so that a newline in a name cannot split a log line.
std::string QuoteForMessage(std::string_view text, std::size_t maxLength = 64);

// Control characters as \n, \t or \xNN, so that text stays on one line.
std::string EscapeControl(std::string_view text);

}  // namespace curbside::detail
