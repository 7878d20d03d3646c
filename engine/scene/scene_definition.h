// Scene and template files parsed once into typed trees: component types
// resolved, field values decoded, references checked against the tree. The
// loader stamps objects out of these trees without reading JSON again.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/scene.h"

namespace curbside::detail {

class TemplateDefinition;

struct FieldDefinition {
  const FieldInfo* field = nullptr;
  // The decoded value; empty when the value holds references or names a
  // template, which each copy reads again from `value`.
  FieldSetter set;
  nlohmann::json value;
  std::string pointer;  // where `value` sits, for messages
};

struct ComponentDefinition {
  const ComponentType* type = nullptr;
  std::optional<bool> enabled;
  std::vector<FieldDefinition> fields;
};

struct ObjectDefinition {
  // The name the built object gets (for a placed template, its override or
  // the template's own).
  std::string name;
  std::string tag = "Untagged";
  glm::vec3 position{0.0f};
  glm::vec3 eulerAngles{0.0f};
  glm::vec3 scale{1.0f};
  std::optional<bool> active;
  std::vector<ComponentDefinition> components;  // a "rect" entry comes first
  std::vector<ObjectDefinition> children;
  // Set for {"prefab": ...}: the object is a copy of that template's root,
  // then takes this entry's name, placement and active flag.
  std::shared_ptr<const TemplateDefinition> placed;
  std::size_t objectCount = 1;  // this object and all below it
  int height = 1;               // levels from this object down
};

// The object (components and children) that a definition builds: a placed
// template's root, followed through templates placed as template roots.
const ObjectDefinition& Body(const ObjectDefinition& definition);

class TemplateDefinition final : public Prefab {
 public:
  TemplateDefinition(std::string name, std::string label, ObjectDefinition root)
      : name_(std::move(name)), label_(std::move(label)), root_(std::move(root)) {}
  const std::string& name() const override { return name_; }
  const std::string& label() const { return label_; }
  const ObjectDefinition& root() const { return root_; }

 private:
  std::string name_;
  std::string label_;
  ObjectDefinition root_;
};

struct SceneDefinition {
  std::string label;
  std::vector<ObjectDefinition> roots;
  std::size_t objectCount = 0;
};

// Parse and check a whole file; throw SceneError "LABEL: /json/path: message".
// baseDepth is how deep the template's root sits where it is being placed.
SceneDefinition ParseSceneDefinition(const std::string& label, const std::string& text);
ObjectDefinition ParseTemplateObject(const std::string& label, const std::string& text,
                                     int baseDepth);

}  // namespace curbside::detail
