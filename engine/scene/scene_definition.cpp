#include "engine/scene/scene_definition.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/json/json_document.h"
#include "engine/scene/scene_loader.h"

namespace curbside::detail {

namespace {

using nlohmann::json;

json ParseDocument(const std::string& label, const std::string& text) {
  try {
    return ParseJson(text);
  } catch (const JsonInputError& error) {
    const std::string what = error.what();
    // Some parser messages already begin with a JSON path. Others get the root path, so that "bad"
    // becomes "LABEL: /: bad" and both kinds have the same form.
    throw SceneError(label + ": " + (what.starts_with('/') ? what : "/: " + what));
  }
}

std::string TooDeep() {
  return "objects nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
}

// Reads one document into definitions. As a FieldReadContext it notes
// whether a field value deferred a reference or named a template, since such
// a value must be read again for each copy.
class DefinitionParser final : public FieldReadContext {
 public:
  // baseDepth counts the levels above this document's root: 0 for a scene, 2 for a template placed
  // at level 3, whose root is then checked as 2 + 1 = 3.
  DefinitionParser(std::string label, int baseDepth)
      : label_(std::move(label)), baseDepth_(baseDepth) {}

  ObjectDefinition ParseObject(const json& entry, const std::string& pointer, int depth) {
    if (!entry.is_object()) Fail(pointer, "expected an object entry");
    // Checked before the children are visited, so this also bounds the recursion.
    if (baseDepth_ + depth > kMaxJsonDepth) Fail(pointer, TooDeep());
    // Must come before the key check, because a placed template allows a different set of keys.
    if (entry.contains("prefab")) return ParsePlacedTemplate(entry, pointer, depth);
    static const std::set<std::string, std::less<>> known = {
        "name", "tag", "active", "position", "rotation", "scale", "rect", "components", "children"};
    CheckKeys(entry, known, pointer);
    ObjectDefinition object;
    object.name = StringOr(entry, "name", "GameObject", pointer);
    object.tag = StringOr(entry, "tag", "Untagged", pointer);
    ReadPlacement(object, entry, pointer);
    if (const auto rect = entry.find("rect"); rect != entry.end()) {
      // "rect" is shorthand for a RectTransform component, and is parsed before "components" so
      // that it comes first in the list.
      object.components.push_back(ParseComponent("RectTransform", *rect, pointer + "/rect"));
    }
    if (const auto components = entry.find("components"); components != entry.end()) {
      if (!components->is_array()) Fail(pointer + "/components", "expected an array");
      for (std::size_t i = 0; i < components->size(); ++i) {
        const std::string where = pointer + "/components/" + std::to_string(i);
        const json& component = (*components)[i];
        const auto type = component.is_object() ? component.find("type") : component.end();
        if (!component.is_object() || type == component.end() || !type->is_string()) {
          Fail(where, "expected {\"type\": \"ComponentName\", ...}");
        }
        object.components.push_back(ParseComponent(type->get<std::string>(), component, where));
      }
    }
    if (const auto children = entry.find("children"); children != entry.end()) {
      if (!children->is_array()) Fail(pointer + "/children", "expected an array");
      object.children.reserve(children->size());
      for (std::size_t i = 0; i < children->size(); ++i) {
        object.children.push_back(
            ParseObject((*children)[i], pointer + "/children/" + std::to_string(i), depth + 1));
        // Totals build up from the leaves, which start at 1 and 1: a parent with two leaf children
        // has an objectCount of 3 and a height of 2.
        object.objectCount += object.children.back().objectCount;
        object.height = std::max(object.height, object.children.back().height + 1);
      }
    }
    return object;
  }

  // Checks every reference of the document against its tree, as the built
  // copy will resolve it: the path must lead to an object, and the object
  // must have what the field wants (a component of the right type).
  void CheckReferences(const std::vector<const ObjectDefinition*>& roots) {
    ReferenceCheck check(*this, roots);
    for (const auto& [component, field] : perCopyFields_) {
      GameObject scratch("Scratch");
      Component* probe = scratch.AddComponent(*component->type);
      // Set before the read, because DeferReference takes the error path from it.
      check.at = field;
      try {
        field->field->read(*probe, field->value, check);
      } catch (const SceneError&) {
        // Already carries the label and path from Fail; the handler below would add them a second
        // time.
        throw;
      } catch (const std::exception& error) {
        Fail(field->pointer, error.what());
      }
    }
  }

  void DeferReference(const std::string&, std::function<void(GameObject*)>) override {
    // The setter is dropped, since the target may not be parsed yet. ParseField sees the count
    // change and keeps the raw value instead.
    ++deferred_;
  }

  PrefabRef LoadPrefab(const std::string& name) override {
    // The named template is checked on its own at start-up and parsed when a
    // copy first reads the value; here it need only exist.
    RequireTemplateFile(name);
    ++deferred_;
    // Null is enough, as ParseField discards the decoded value once the count has changed.
    return nullptr;
  }

  [[noreturn]] void Fail(const std::string& pointer, const std::string& message) const {
    throw SceneError(label_ + ": " + PathForMessage(pointer) + ": " + message);
  }

 private:
  // Resolves paths against the definition tree; each target is stood in for
  // by a bare object with the target's components.
  class ReferenceCheck final : public FieldReadContext {
   public:
    ReferenceCheck(const DefinitionParser& parser,
                   const std::vector<const ObjectDefinition*>& roots)
        : parser_(parser), roots_(roots) {}

    void DeferReference(const std::string& path, std::function<void(GameObject*)> assign) override {
      const ObjectDefinition* target = FindDefinition(path);
      if (!target) {
        parser_.Fail(at->pointer, "reference " + QuoteForMessage(path) + " leads nowhere");
      }
      // Assigned at once rather than later, so that a setter which refuses the target throws while
      // `at` still names the field.
      assign(StandIn(*target));
    }
    // The template's existence was checked during parsing; this pass is only about references.
    PrefabRef LoadPrefab(const std::string&) override { return nullptr; }

    const FieldDefinition* at = nullptr;

   private:
    const ObjectDefinition* FindDefinition(std::string_view path) const {
      for (const ObjectDefinition* root : roots_) {
        if (const ObjectDefinition* found = Match(*root, path)) return found;
      }
      return nullptr;
    }

    // Like Transform::Find: the first object named by the first part of the
    // path under which the rest of the path leads somewhere.
    static const ObjectDefinition* Match(const ObjectDefinition& object, std::string_view path) {
      const std::size_t slash = path.find('/');
      // For "A/B/C" the name must be "A", and the children are then tried with "B/C". Without a
      // slash, substr takes the whole path.
      if (object.name != path.substr(0, slash)) return nullptr;
      if (slash == std::string_view::npos) return &object;
      // The name tested above is the placed object's own, while the children come from its
      // template. An entry named "Door2" is therefore found as "Door2/Handle" when the template
      // has a Handle.
      for (const ObjectDefinition& child : Body(object).children) {
        // A failed branch does not end the search: if the first of two children named "Arm" has no
        // "Hand", the second is still tried for "Arm/Hand".
        if (const ObjectDefinition* found = Match(child, path.substr(slash + 1))) return found;
      }
      return nullptr;
    }

    GameObject* StandIn(const ObjectDefinition& target) {
      auto& standIn = standIns_[&target];
      if (!standIn) {
        standIn = std::make_unique<GameObject>(target.name);
        for (const ComponentDefinition& component : Body(target).components) {
          standIn->AddComponent(*component.type);
        }
      }
      return standIn.get();
    }

    const DefinitionParser& parser_;
    // Held by reference, so the caller's list must outlive the check.
    const std::vector<const ObjectDefinition*>& roots_;
    std::map<const ObjectDefinition*, std::unique_ptr<GameObject>> standIns_;
  };

  ObjectDefinition ParsePlacedTemplate(const json& entry, const std::string& pointer, int depth) {
    // Tag, components and children are left out because they come from the template.
    static const std::set<std::string, std::less<>> known = {"prefab",   "name",     "active",
                                                             "position", "rotation", "scale"};
    CheckKeys(entry, known, pointer);
    const json& prefab = entry["prefab"];
    if (!prefab.is_string()) Fail(pointer + "/prefab", "expected a template name");
    const std::string name = prefab.get<std::string>();
    // The template's root sits at this object's level.
    const int rootDepth = baseDepth_ + depth - 1;
    ObjectDefinition object;
    try {
      object.placed = LoadTemplateDefinition(name, rootDepth);
    } catch (const SceneError& error) {
      // Wraps the template's own error, so the message shows both where it was placed and what is
      // wrong inside it.
      Fail(pointer + "/prefab", error.what());
    }
    const ObjectDefinition& root = object.placed->root();
    // The deepest level of the copy must fit as well: placed at level 3, rootDepth is 2, and a
    // template 4 levels high reaches level 6.
    if (rootDepth + root.height > kMaxJsonDepth) {
      Fail(pointer + "/prefab", TooDeep() + ": template " + QuoteForMessage(name) + " is " +
                                    std::to_string(root.height) + " levels deep");
    }
    // The template's name is only a fallback. The pointer stays valid because `placed` keeps the
    // template alive.
    object.name = StringOr(entry, "name", root.name.c_str(), pointer);
    // Keys missing from the entry keep the defaults of ObjectDefinition, such as a position of
    // zero, not the values of the template's root.
    ReadPlacement(object, entry, pointer);
    // Copied so that the parents' totals include the template's objects. This object's own
    // components and children stay empty; Body leads to the real ones.
    object.objectCount = root.objectCount;
    object.height = root.height;
    return object;
  }

  ComponentDefinition ParseComponent(const std::string& typeName, const json& entry,
                                     const std::string& pointer) {
    if (!entry.is_object()) Fail(pointer, "expected an object");
    ComponentDefinition component;
    component.type = ComponentType::Find(typeName);
    if (!component.type) Fail(pointer + "/type", "unknown component " + QuoteForMessage(typeName));
    for (const auto& [key, value] : entry.items()) {
      // The caller has already used this key to choose the type.
      if (key == "type") continue;
      // Kept apart from the fields, and left unset when absent, so that "not given" differs from
      // false.
      if (key == "enabled") {
        if (!value.is_boolean()) Fail(pointer + "/" + key, "expected true or false");
        component.enabled = value.get<bool>();
        continue;
      }
      const FieldInfo* field = component.type->FindField(key);
      if (!field) {
        Fail(pointer + "/" + key,
             "unknown field " + QuoteForMessage(key) + " of " + component.type->name);
      }
      // nlohmann::json keeps object keys sorted, so fields are stored in key order and not in the
      // order of the file.
      component.fields.push_back(ParseField(*field, value, pointer + "/" + key));
    }
    return component;
  }

  FieldDefinition ParseField(const FieldInfo& field, const json& value, std::string pointer) {
    // The counter is compared before and after decoding: an array with two references takes it
    // from 4 to 6, which marks the whole field as one to read per copy.
    const int deferredBefore = deferred_;
    FieldDefinition definition;
    definition.field = &field;
    try {
      definition.set = field.decode(value, *this);
    } catch (const std::exception& error) {
      Fail(pointer, error.what());
    }
    if (deferred_ != deferredBefore) {
      // An empty setter is the mark that NotePerCopyFields looks for, so it must be cleared even
      // though decoding succeeded.
      definition.set = nullptr;
      definition.value = value;
      definition.pointer = std::move(pointer);
    }
    return definition;
  }

 public:
  // Fields read again for each copy, by the component that holds them; the
  // addresses stay valid because the tree is complete when they are checked.
  void NotePerCopyFields(const ObjectDefinition& object) {
    // Fields inside a placed template belong to that template's document, and their references are
    // resolved against its tree, not this one.
    if (object.placed) return;
    for (const ComponentDefinition& component : object.components) {
      for (const FieldDefinition& field : component.fields) {
        if (!field.set) perCopyFields_.emplace_back(&component, &field);
      }
    }
    for (const ObjectDefinition& child : object.children) NotePerCopyFields(child);
  }

 private:
  // Makes a misspelt key such as "postion" an error instead of silently leaving the default in
  // place.
  void CheckKeys(const json& entry, const std::set<std::string, std::less<>>& known,
                 const std::string& pointer) const {
    for (const auto& [key, value] : entry.items()) {
      if (!known.count(key)) Fail(pointer + "/" + key, "unknown key " + QuoteForMessage(key));
    }
  }

  // Only an absent key gives the fallback; an explicit null is an error like any other non-string.
  std::string StringOr(const json& entry, const char* key, const char* fallback,
                       const std::string& pointer) const {
    const auto found = entry.find(key);
    if (found == entry.end()) return fallback;
    if (!found->is_string()) Fail(pointer + "/" + key, "expected a string");
    return found->get<std::string>();
  }

  void ReadPlacement(ObjectDefinition& object, const json& entry, const std::string& pointer) {
    const auto readVec3 = [&](const char* key, glm::vec3& out) {
      const auto found = entry.find(key);
      if (found == entry.end()) return;
      try {
        // Writes through the vector's first component, relying on x, y and z lying next to each
        // other.
        ReadFloats(&out[0], 3, *found);
      } catch (const FieldError& error) {
        Fail(pointer + "/" + key, error.what());
      }
    };
    readVec3("position", object.position);
    readVec3("rotation", object.eulerAngles);
    readVec3("scale", object.scale);
    if (const auto active = entry.find("active"); active != entry.end()) {
      if (!active->is_boolean()) Fail(pointer + "/active", "expected true or false");
      object.active = active->get<bool>();
    }
  }

  std::string label_;
  int baseDepth_ = 0;
  // Only ever goes up, so ParseField can compare two readings of it.
  int deferred_ = 0;
  std::vector<std::pair<const ComponentDefinition*, const FieldDefinition*>> perCopyFields_;
};

}  // namespace

// Returns the definition itself when nothing is placed. If template A's root places template B, an
// object placing A leads to B's root. The result is a reference into the tree, so the definition
// must outlive it.
const ObjectDefinition& Body(const ObjectDefinition& definition) {
  const ObjectDefinition* body = &definition;
  while (body->placed) body = &body->placed->root();
  return *body;
}

SceneDefinition ParseSceneDefinition(const std::string& label, const std::string& text) {
  const json document = ParseDocument(label, text);
  DefinitionParser parser(label, 0);
  if (!document.is_object()) parser.Fail("", "expected {\"objects\": [...]}");
  for (const auto& [key, value] : document.items()) {
    if (key != "objects") parser.Fail("/" + key, "unknown key " + QuoteForMessage(key));
  }
  const auto objects = document.find("objects");
  // An absent key and a wrong type give the same message. An empty array is accepted and makes a
  // scene with no objects.
  if (objects == document.end() || !objects->is_array()) {
    parser.Fail("/objects", "expected an array of objects");
  }
  SceneDefinition scene;
  scene.label = label;
  scene.roots.reserve(objects->size());
  for (std::size_t i = 0; i < objects->size(); ++i) {
    scene.roots.push_back(parser.ParseObject((*objects)[i], "/objects/" + std::to_string(i), 1));
    scene.objectCount += scene.roots.back().objectCount;
  }
  // Pointers to the roots are collected only after the loop above has finished, so the vector can
  // no longer move them and every root is there to be found.
  std::vector<const ObjectDefinition*> roots;
  for (const ObjectDefinition& root : scene.roots) {
    roots.push_back(&root);
    parser.NotePerCopyFields(root);
  }
  // Must run before the scene is returned, while the gathered pointers still refer to this tree.
  parser.CheckReferences(roots);
  return scene;
}

ObjectDefinition ParseTemplateObject(const std::string& label, const std::string& text,
                                     int baseDepth) {
  const json document = ParseDocument(label, text);
  DefinitionParser parser(label, baseDepth);
  // The key is confirmed here because the const operator[] used below requires it to exist.
  if (!document.is_object() || !document.contains("object") || document.size() != 1) {
    parser.Fail("", "a template holds exactly one key, \"object\"");
  }
  ObjectDefinition root = parser.ParseObject(document["object"], "/object", 1);
  parser.NotePerCopyFields(root);
  // The template's root is the only root, so its references can reach only objects inside the
  // template, by paths that begin with the root's name.
  parser.CheckReferences({&root});
  return root;
}

}  // namespace curbside::detail
