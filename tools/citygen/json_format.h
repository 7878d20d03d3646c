// JSON that reads well and diffs well, for the generated assets.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace citygen {

using Json = nlohmann::ordered_json;

// A value that fits on its line, and a scene object without children, stays
// on one line; a long list of small arrays (points, edges) is packed into
// lines; anything else opens one element per line.
std::string FormatJson(const Json& value);

}  // namespace citygen
