// Prints a field of the first component of a type in a scene file, an
// array as its elements on one line: what the end-to-end checks compare a
// run's stored results with.
//
//   scene_field "assets/scenes/Game Play.json" HoodScript missionTimes
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/json/json_document.h"

namespace {

const nlohmann::json* FindField(const nlohmann::json& object, const std::string& type,
                                const std::string& field) {
  if (!object.is_object()) return nullptr;
  if (object.contains("components")) {
    for (const nlohmann::json& component : object["components"]) {
      if (component.value("type", "") == type && component.contains(field)) {
        return &component[field];
      }
    }
  }
  if (object.contains("children")) {
    for (const nlohmann::json& child : object["children"]) {
      if (const nlohmann::json* found = FindField(child, type, field)) return found;
    }
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: scene_field SCENE_FILE COMPONENT FIELD\n";
    return 2;
  }
  std::ifstream file(argv[1]);
  std::stringstream text;
  text << file.rdbuf();
  try {
    const nlohmann::json scene = curbside::detail::ParseJson(text.str());
    for (const nlohmann::json& object : scene.at("objects")) {
      if (const nlohmann::json* value = FindField(object, argv[2], argv[3])) {
        if (!value->is_array()) {
          std::cout << value->dump() << "\n";
          return 0;
        }
        for (const nlohmann::json& element : *value) std::cout << element.dump() << " ";
        std::cout << "\n";
        return 0;
      }
    }
  } catch (const std::exception& error) {
    std::cerr << "scene_field: " << argv[1] << ": " << error.what() << "\n";
    return 2;
  }
  std::cerr << "scene_field: no " << argv[2] << "." << argv[3] << " in " << argv[1] << "\n";
  return 2;
}
