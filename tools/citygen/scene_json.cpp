/*
 * Builds the JSON fragments that scene and template documents are nested from. The component
 * builders return one object with a "type" key, and Object wraps a component list with a name and
 * a placement. BoxCollider rounds its measures itself, while Object writes position and scale as
 * given, so rounding those is up to the caller.
 */
#include "tools/citygen/scene_json.h"

#include <cmath>

namespace citygen {

// Rounds to three decimals, halves away from zero: 0.52825 becomes 0.528.
double Round3(double value) {
  return std::round(value * 1000.0) / 1000.0;
}
glm::dvec3 Round3(glm::dvec3 v) {
  return {Round3(v.x), Round3(v.y), Round3(v.z)};
}

Json Array(glm::dvec2 v) {
  return Json::array({v.x, v.y});
}
Json Array(glm::dvec3 v) {
  return Json::array({v.x, v.y, v.z});
}
Json Array(glm::dvec4 v) {
  return Json::array({v.x, v.y, v.z, v.w});
}

Json Renderer(const char* mesh, glm::dvec4 color, bool castShadows) {
  return {{"type", "MeshRenderer"},
          {"mesh", mesh},
          {"color", Array(color)},
          {"castShadows", castShadows}};
}

// A wheel 0.62 across and 0.24 wide gets the scale (0.62, 0.12, 0.62), since the mesh is already
// two units tall.
glm::dvec3 TallScale(glm::dvec3 size) {
  return {size.x, size.y * 0.5, size.z};
}

Json TallCollider() {
  return BoxCollider({1.0, 2.0, 1.0}, {0.0, 0.0, 0.0});
}

Json StaticRenderer(const char* mesh, glm::dvec4 color, bool castShadows) {
  Json renderer = Renderer(mesh, color, castShadows);
  renderer["isStatic"] = true;
  return renderer;
}

Json Collider(bool isTrigger) {
  return {{"type", "BoxCollider"},
          {"size", Json::array({1, 1, 1})},
          {"center", Json::array({0, 0, 0})},
          {"isTrigger", isTrigger}};
}

Json BoxCollider(glm::dvec3 size, glm::dvec3 center, bool isTrigger) {
  return {{"type", "BoxCollider"},
          {"size", Array(Round3(size))},
          {"center", Array(Round3(center))},
          {"isTrigger", isTrigger}};
}

Json Object(const std::string& name, glm::dvec3 position, glm::dvec3 scale, Json components,
            const std::string& tag) {
  // An empty tag leaves the key out instead of writing an empty string.
  Json object = {{"name", name}};
  if (!tag.empty()) object["tag"] = tag;
  object["position"] = Array(position);
  object["scale"] = Array(scale);
  object["components"] = std::move(components);
  return object;
}

Json Group(const std::string& name, Json children) {
  return {{"name", name}, {"children", std::move(children)}};
}

Json Rotation(double yaw) {
  return Json::array({0, yaw, 0});
}

Json Ref(const std::string& path) {
  return {{"ref", path}};
}

}  // namespace citygen
