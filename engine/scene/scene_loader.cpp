#include "engine/scene/scene_loader.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/world.h"
#include "engine/json/json_document.h"

namespace curbside::detail {

namespace {

using nlohmann::json;

constexpr std::size_t kMaxAssetNameLength = 200;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SceneError(EscapeControl(path.string()) + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

json ParseDocument(const std::string& label, const std::string& text) {
  try {
    return ParseJson(text);
  } catch (const JsonInputError& error) {
    const std::string what = error.what();
    throw SceneError(label + ": " + (what.starts_with('/') ? what : "/: " + what));
  }
}

std::string Quote(const std::string& text) {
  return QuoteForMessage(text);
}

// Names become file names under the asset folder, so none may leave it.
void CheckAssetName(const char* kind, const std::string& name) {
  const auto refuse = [&](const std::string& why) {
    throw SceneError(std::string(kind) + " name " + Quote(name) + " " + why);
  };
  if (name.empty()) refuse("is empty");
  if (name.size() > kMaxAssetNameLength) {
    refuse("is longer than " + std::to_string(kMaxAssetNameLength) + " characters");
  }
  for (const char* forbidden : {"..", "/", "\\"}) {
    if (name.find(forbidden) != std::string::npos)
      refuse("contains \"" + std::string(forbidden) + "\"");
  }
  if (name.find('\0') != std::string::npos) refuse("contains a NUL character");
}

bool IsFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

class PrefabDocument final : public Prefab {
 public:
  PrefabDocument(std::string prefabName, std::string fileLabel, json root)
      : name_(std::move(prefabName)), label_(std::move(fileLabel)), root_(std::move(root)) {}
  const std::string& name() const override { return name_; }
  const std::string& label() const { return label_; }
  const json& root() const { return root_; }

 private:
  std::string name_;
  std::string label_;
  json root_;
};

std::map<std::string, std::shared_ptr<const PrefabDocument>>& PrefabCache() {
  static std::map<std::string, std::shared_ptr<const PrefabDocument>> cache;
  return cache;
}

std::shared_ptr<const PrefabDocument> LoadPrefabDocument(const std::string& name) {
  auto& cache = PrefabCache();
  if (auto found = cache.find(name); found != cache.end()) return found->second;
  auto [label, text] = AssetCatalog::Get().PrefabSource(name);
  json document = ParseDocument(label, text);
  if (!document.is_object() || !document.contains("object") || document.size() != 1) {
    throw SceneError(label + ": a template holds exactly one key, \"object\"");
  }
  auto prefab = std::make_shared<const PrefabDocument>(name, label, document["object"]);
  cache[name] = prefab;
  return prefab;
}

GameObject* FindInRoots(const std::vector<GameObject*>& roots, const std::string& path) {
  const std::size_t slash = path.find('/');
  const std::string first = path.substr(0, slash);
  for (GameObject* root : roots) {
    if (root->name != first) continue;
    if (slash == std::string::npos) return root;
    if (Transform* found = root->transform->Find(path.substr(slash + 1))) return found->gameObject;
  }
  return nullptr;
}

}  // namespace

// Builds the objects of one document and collects its references.
class SceneBuild::Builder : public FieldReadContext {
 public:
  explicit Builder(std::string label) : label_(std::move(label)) {}

  std::unique_ptr<GameObject> BuildObject(const json& entry, const std::string& pointer,
                                          std::set<std::string>& prefabsInUse, int depth) {
    if (!entry.is_object()) Fail(pointer, "expected an object entry");
    if (depth > kMaxJsonDepth) {
      Fail(pointer, "objects nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    }
    if (entry.contains("prefab")) return BuildPrefabEntry(entry, pointer, prefabsInUse, depth);
    static const std::set<std::string> known = {
        "name", "tag", "active", "position", "rotation", "scale", "rect", "components", "children"};
    CheckKeys(entry, known, pointer);
    auto object = std::make_unique<GameObject>(StringOr(entry, "name", "GameObject", pointer));
    object->tag = StringOr(entry, "tag", "Untagged", pointer);
    ApplyPlacement(*object, entry, pointer);
    if (entry.contains("rect")) {
      AddComponentEntry(*object, "RectTransform", entry["rect"], pointer + "/rect");
    }
    if (entry.contains("components")) {
      const json& components = entry["components"];
      if (!components.is_array()) Fail(pointer + "/components", "expected an array");
      for (std::size_t i = 0; i < components.size(); ++i) {
        const std::string where = pointer + "/components/" + std::to_string(i);
        const json& component = components[i];
        if (!component.is_object() || !component.contains("type") ||
            !component["type"].is_string()) {
          Fail(where, "expected {\"type\": \"ComponentName\", ...}");
        }
        AddComponentEntry(*object, component["type"].get<std::string>(), component, where);
      }
    }
    if (entry.contains("children")) {
      const json& children = entry["children"];
      if (!children.is_array()) Fail(pointer + "/children", "expected an array");
      for (std::size_t i = 0; i < children.size(); ++i) {
        World::AdoptChild(object.get(),
                          BuildObject(children[i], pointer + "/children/" + std::to_string(i),
                                      prefabsInUse, depth + 1));
      }
    }
    return object;
  }

  void Resolve(const std::vector<GameObject*>& roots) {
    for (const Pending& pending : pending_) {
      GameObject* target = FindInRoots(roots, pending.path);
      if (!target) Fail(pending.pointer, "reference " + Quote(pending.path) + " leads nowhere");
      try {
        pending.assign(target);
      } catch (const FieldError& error) {
        Fail(pending.pointer, error.what());
      }
    }
    pending_.clear();
  }

  void DeferReference(const std::string& path, std::function<void(GameObject*)> assign) override {
    pending_.push_back({path, std::move(assign), currentPointer_});
  }

  PrefabRef LoadPrefab(const std::string& name) override { return LoadPrefabDocument(name); }

  [[noreturn]] void Fail(const std::string& pointer, const std::string& message) const {
    throw SceneError(label_ + ": " + PathForMessage(pointer) + ": " + message);
  }

 private:
  struct Pending {
    std::string path;
    std::function<void(GameObject*)> assign;
    std::string pointer;
  };

  void CheckKeys(const json& entry, const std::set<std::string>& known,
                 const std::string& pointer) const {
    for (const auto& [key, value] : entry.items()) {
      if (!known.count(key)) Fail(pointer + "/" + key, "unknown key " + Quote(key));
    }
  }

  std::string StringOr(const json& entry, const char* key, const char* fallback,
                       const std::string& pointer) const {
    if (!entry.contains(key)) return fallback;
    if (!entry[key].is_string()) Fail(pointer + "/" + key, "expected a string");
    return entry[key].get<std::string>();
  }

  void ApplyPlacement(GameObject& object, const json& entry, const std::string& pointer) {
    auto readVec3 = [&](const char* key, glm::vec3& out) {
      if (!entry.contains(key)) return;
      try {
        detail::ReadFloats(&out[0], 3, entry[key]);
      } catch (const FieldError& error) {
        Fail(pointer + "/" + key, error.what());
      }
    };
    glm::vec3 position(0.0f);
    readVec3("position", position);
    object.transform->SetLocalPosition(position);
    glm::vec3 euler(0.0f);
    readVec3("rotation", euler);
    object.transform->SetLocalEulerAngles(euler);
    glm::vec3 scale(1.0f);
    readVec3("scale", scale);
    object.transform->SetLocalScale(scale);
    if (entry.contains("active")) {
      if (!entry["active"].is_boolean()) Fail(pointer + "/active", "expected true or false");
      object.SetActive(entry["active"].get<bool>());
    }
  }

  void AddComponentEntry(GameObject& object, const std::string& typeName, const json& entry,
                         const std::string& pointer) {
    if (!entry.is_object()) Fail(pointer, "expected an object");
    const ComponentType* type = ComponentType::Find(typeName);
    if (!type) Fail(pointer + "/type", "unknown component " + Quote(typeName));
    Component* component = object.AddComponent(*type);
    for (const auto& [key, value] : entry.items()) {
      const std::string where = pointer + "/" + key;
      if (key == "type") continue;
      if (key == "enabled") {
        if (!value.is_boolean()) Fail(where, "expected true or false");
        component->SetEnabled(value.get<bool>());
        continue;
      }
      const FieldInfo* field = type->FindField(key);
      if (!field) Fail(where, "unknown field " + Quote(key) + " of " + typeName);
      currentPointer_ = where;
      try {
        field->read(*component, value, *this);
      } catch (const std::exception& error) {
        Fail(where, error.what());
      }
    }
  }

  std::unique_ptr<GameObject> BuildPrefabEntry(const json& entry, const std::string& pointer,
                                               std::set<std::string>& prefabsInUse, int depth) {
    static const std::set<std::string> known = {"prefab",   "name",     "active",
                                                "position", "rotation", "scale"};
    CheckKeys(entry, known, pointer);
    if (!entry["prefab"].is_string()) Fail(pointer + "/prefab", "expected a template name");
    const std::string name = entry["prefab"].get<std::string>();
    if (prefabsInUse.count(name))
      Fail(pointer + "/prefab", "template " + Quote(name) + " contains itself");
    std::shared_ptr<const PrefabDocument> prefab;
    try {
      prefab = LoadPrefabDocument(name);
    } catch (const SceneError& error) {
      Fail(pointer + "/prefab", error.what());
    }
    prefabsInUse.insert(name);
    auto object = BuildPrefabObject(*prefab, prefabsInUse, depth);
    prefabsInUse.erase(name);
    if (entry.contains("name")) object->name = StringOr(entry, "name", "", pointer);
    ApplyPlacement(*object, entry, pointer);
    return object;
  }

 public:
  static std::unique_ptr<GameObject> BuildPrefabObject(const PrefabDocument& prefab,
                                                       std::set<std::string>& prefabsInUse,
                                                       int depth) {
    Builder builder(prefab.label());
    auto object = builder.BuildObject(prefab.root(), "/object", prefabsInUse, depth);
    builder.Resolve({object.get()});
    return object;
  }

 private:
  std::string label_;
  std::string currentPointer_;
  std::vector<Pending> pending_;
};

AssetCatalog& AssetCatalog::Get() {
  static AssetCatalog catalog;
  return catalog;
}

void AssetCatalog::Configure(const std::filesystem::path& assetDir,
                             std::vector<std::string> sceneSets) {
  assetDir_ = assetDir;
  sceneSets_ = std::move(sceneSets);
  ClearPrefabCache();
}

void AssetCatalog::AddSceneText(const std::string& name, const std::string& json) {
  sceneTexts_[name] = json;
}

void AssetCatalog::ClearSceneTexts() {
  sceneTexts_.clear();
}

std::pair<std::string, std::string> AssetCatalog::SceneSource(const std::string& name) const {
  if (auto found = sceneTexts_.find(name); found != sceneTexts_.end()) {
    return {"scene " + Quote(name), found->second};
  }
  CheckAssetName("scene", name);
  for (const std::string& set : sceneSets_) {
    const auto path = assetDir_ / "scenes" / set / (name + ".json");
    if (IsFile(path)) return {EscapeControl(path.string()), ReadFile(path)};
  }
  const auto path = assetDir_ / "scenes" / (name + ".json");
  if (!IsFile(path)) throw SceneError("no scene named " + Quote(name));
  return {EscapeControl(path.string()), ReadFile(path)};
}

std::pair<std::string, std::string> AssetCatalog::PrefabSource(const std::string& name) const {
  CheckAssetName("template", name);
  const auto path = assetDir_ / "prefabs" / (name + ".json");
  if (!IsFile(path)) throw SceneError("no template named " + Quote(name));
  return {EscapeControl(path.string()), ReadFile(path)};
}

std::vector<std::filesystem::path> AssetCatalog::AllFiles() const {
  std::vector<std::filesystem::path> files;
  for (const char* folder : {"scenes", "prefabs"}) {
    const auto root = assetDir_ / folder;
    if (!std::filesystem::is_directory(root)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (entry.is_regular_file() && entry.path().extension() == ".json") {
        files.push_back(entry.path());
      }
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

SceneBuild::SceneBuild(const std::string& label, const std::string& text)
    : builder_(std::make_unique<Builder>(label)) {
  document_ = ParseDocument(label, text);
  if (!document_.is_object()) builder_->Fail("", "expected {\"objects\": [...]}");
  for (const auto& [key, value] : document_.items()) {
    if (key != "objects") builder_->Fail("/" + key, "unknown key " + Quote(key));
  }
  if (!document_.contains("objects") || !document_["objects"].is_array()) {
    builder_->Fail("/objects", "expected an array of objects");
  }
}

SceneBuild::~SceneBuild() = default;

bool SceneBuild::BuildNextRoot() {
  const json& objects = document_["objects"];
  if (nextRoot_ >= objects.size()) return false;
  std::set<std::string> prefabsInUse;
  roots_.push_back(builder_->BuildObject(objects[nextRoot_],
                                         "/objects/" + std::to_string(nextRoot_), prefabsInUse, 1));
  ++nextRoot_;
  return nextRoot_ < objects.size();
}

float SceneBuild::builtShare() const {
  const std::size_t total = document_["objects"].size();
  return total == 0 ? 1.0f : static_cast<float>(nextRoot_) / static_cast<float>(total);
}

std::vector<std::unique_ptr<GameObject>> SceneBuild::Finish() {
  while (BuildNextRoot()) {
  }
  std::vector<GameObject*> roots;
  for (const auto& root : roots_) roots.push_back(root.get());
  builder_->Resolve(roots);
  return std::move(roots_);
}

std::vector<std::unique_ptr<GameObject>> BuildScene(const std::string& name) {
  auto [label, text] = AssetCatalog::Get().SceneSource(name);
  SceneBuild build(label, text);
  return build.Finish();
}

std::unique_ptr<GameObject> BuildPrefab(const Prefab& prefab) {
  std::set<std::string> prefabsInUse{prefab.name()};
  return SceneBuild::Builder::BuildPrefabObject(static_cast<const PrefabDocument&>(prefab),
                                                prefabsInUse, 1);
}

PrefabRef LoadPrefab(const std::string& name) {
  return LoadPrefabDocument(name);
}

void ClearPrefabCache() {
  PrefabCache().clear();
}

void ValidateAssets() {
  std::vector<std::filesystem::path> files;
  try {
    files = AssetCatalog::Get().AllFiles();
  } catch (const std::filesystem::filesystem_error& error) {
    throw SceneError(EscapeControl(error.what()));
  }
  for (const auto& path : files) {
    const std::string label = EscapeControl(path.string());
    if (path.parent_path().filename() == "prefabs") {
      BuildPrefab(*LoadPrefab(path.stem().string()));
    } else {
      SceneBuild(label, ReadFile(path)).Finish();
    }
  }
}

}  // namespace curbside::detail
