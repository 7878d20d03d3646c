/*
 * Serialises a JSON tree recursively: a value that fits is written compactly on one line,
 * otherwise its members go on lines of their own, two spaces deeper.
 */
#include "tools/modelgen/json_text.h"

#include <cmath>

namespace modelgen {

namespace {

constexpr std::size_t kLineWidth = 100;

void Append(std::string& text, const Json& value, std::size_t indent) {
  const std::string compact = value.dump();
  // The width counts indent and value, not a key or comma; scalars are never split.
  if (!value.is_structured() || indent + compact.size() <= kLineWidth) {
    text += compact;
    return;
  }
  const std::string inner(indent + 2, ' ');
  const bool isObject = value.is_object();
  text += isObject ? "{\n" : "[\n";
  bool first = true;
  for (auto item = value.begin(); item != value.end(); ++item) {
    if (!first) text += ",\n";
    first = false;
    text += inner;
    if (isObject) text += Json(item.key()).dump() + ": ";
    Append(text, item.value(), indent + 2);
  }
  text += "\n" + std::string(indent, ' ') + (isObject ? "}" : "]");
}

}  // namespace

double Rounded(float value) {
  // Rounding in double makes 1.65f print as 1.65 rather than 1.6499999762.
  return std::round(double{value} * 1000.0) / 1000.0;
}

Json Rounded(glm::vec3 value) {
  return Json::array({Rounded(value.x), Rounded(value.y), Rounded(value.z)});
}

std::string JsonText(const Json& document) {
  std::string text;
  Append(text, document, 0);
  return text + "\n";
}

}  // namespace modelgen
