// JSON for the generated data files: insertion order kept, numbers rounded
// to the millimetre, and short arrays and objects kept on one line.
#pragma once

#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace modelgen {

using Json = nlohmann::ordered_json;

double Rounded(float value);
Json Rounded(glm::vec3 value);
// Two-space indented text ending in a newline.
std::string JsonText(const Json& document);

}  // namespace modelgen
