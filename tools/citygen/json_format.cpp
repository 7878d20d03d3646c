#include "tools/citygen/json_format.h"

#include <algorithm>

namespace citygen {

namespace {

constexpr std::size_t kLineWidth = 100;
constexpr std::size_t kLeafObjectWidth = 400;

bool IsFlat(const Json& value) {
  if (!value.is_structured()) return true;
  return value.is_array() &&
         std::all_of(value.begin(), value.end(), [](const Json& e) { return !e.is_structured(); });
}

std::string Spaces(std::size_t count) {
  return std::string(count, ' ');
}

// A scene object without children: one line per building or road piece.
bool IsLeafObject(const Json& value) {
  return value.is_object() && value.contains("name") && !value.contains("children");
}

// No more than the length of the value's compact text, found without
// writing it: `limit` once it is longer.
std::size_t ShortestText(const Json& value, std::size_t limit) {
  if (value.is_string()) return value.get_ref<const std::string&>().size() + 2;
  if (!value.is_structured()) return 1;
  std::size_t length = 2 + (value.empty() ? 0 : value.size() - 1);  // brackets and commas
  for (auto it = value.begin(); it != value.end() && length < limit; ++it) {
    if (value.is_object()) length += it.key().size() + 3;  // quotes and colon
    length += ShortestText(it.value(), limit - std::min(limit, length));
  }
  return std::min(length, limit);
}

// Whether the value could stay on one line; writing the compact text of
// every large value at every depth would take most of the time.
bool MayFitOnALine(const Json& value, std::size_t indent) {
  const std::size_t room = std::max(kLineWidth - std::min(kLineWidth, indent),
                                    IsLeafObject(value) ? kLeafObjectWidth : 0);
  return ShortestText(value, room + 1) <= room;
}

// JSON that reads well and diffs well: a value that fits on its line, and a
// leaf scene object, stays on one line; a long list of small arrays (points,
// edges) is packed into lines; anything else opens one element per line.
std::string Format(const Json& value, std::size_t indent) {
  if (!value.is_structured()) return value.dump();
  if (MayFitOnALine(value, indent)) {
    std::string compact = value.dump();
    if (indent + compact.size() <= kLineWidth ||
        (IsLeafObject(value) && compact.size() <= kLeafObjectWidth)) {
      return compact;
    }
  }
  const std::string inner = Spaces(indent + 2);
  std::string text;
  if (value.is_array() && std::all_of(value.begin(), value.end(), IsFlat)) {
    text = "[\n" + inner;
    std::size_t column = inner.size();
    for (std::size_t i = 0; i < value.size(); ++i) {
      std::string item = value[i].dump() + (i + 1 < value.size() ? "," : "");
      if (column > inner.size() && column + 1 + item.size() > kLineWidth) {
        text += "\n" + inner;
        column = inner.size();
      } else if (column > inner.size()) {
        text += " ";
        ++column;
      }
      text += item;
      column += item.size();
    }
    return text + "\n" + Spaces(indent) + "]";
  }
  const bool isObject = value.is_object();
  text = isObject ? "{\n" : "[\n";
  std::size_t left = value.size();
  for (auto it = value.begin(); it != value.end(); ++it) {
    text += inner;
    if (isObject) text += Json(it.key()).dump() + ": ";
    text += Format(it.value(), indent + 2);
    text += --left > 0 ? ",\n" : "\n";
  }
  return text + Spaces(indent) + (isObject ? "}" : "]");
}

}  // namespace

std::string FormatJson(const Json& value) {
  return Format(value, 0);
}

}  // namespace citygen
