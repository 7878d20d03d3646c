/*
 * Turns scene and template names into parsed definitions, and definitions into object trees that
 * are handed to the caller. AssetCatalog finds the JSON text for a name, the Load...Definition
 * functions parse it and keep the result in a shared cache, and SceneBuild::Stamper creates the
 * objects. A Stamper is stepped one object at a time and then finished; references wait in a scope
 * until their targets exist. It holds raw pointers into the definitions, so these must outlive the
 * build.
 */
#include "engine/scene/scene_loader.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/world.h"
#include "engine/json/json_document.h"
#include "engine/scene/scene_definition.h"

namespace curbside::detail {

namespace {

constexpr std::size_t kMaxAssetNameLength = 200;

std::string ReadFile(const std::filesystem::path& path) {
  // Binary mode keeps the bytes as they are, with no line-end translation. An empty file gives an
  // empty string, not an error.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SceneError(EscapeControl(path.string()) + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Names become file names under the asset folder, so none may leave it.
void CheckAssetName(const char* kind, const std::string& name) {
  const auto refuse = [&](const std::string& why) {
    throw SceneError(std::string(kind) + " name " + QuoteForMessage(name) + " " + why);
  };
  if (name.empty()) refuse("is empty");
  if (name.size() > kMaxAssetNameLength) {
    refuse("is longer than " + std::to_string(kMaxAssetNameLength) + " characters");
  }
  // Matches anywhere in the name, so "a..b" is refused as well as "../a".
  for (const char* forbidden : {"..", "/", "\\"}) {
    if (name.find(forbidden) != std::string::npos)
      refuse("contains \"" + std::string(forbidden) + "\"");
  }
  // NUL needs its own test: in the list of C strings above, "\0" would read as an empty string,
  // which find() reports in any name.
  if (name.find('\0') != std::string::npos) refuse("contains a NUL character");
}

// The error_code overload makes a path that can't be examined count as no file instead of
// throwing.
bool IsFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// Templates are keyed by name, scenes by their escaped file path, since one scene name can lead to
// different files under different scene sets. templatesInProgress holds the names whose parsing
// hasn't finished.
struct Definitions {
  std::map<std::string, std::shared_ptr<const TemplateDefinition>> templates;
  std::set<std::string> templatesInProgress;
  std::map<std::string, std::shared_ptr<const SceneDefinition>> scenesByFile;
};

Definitions& Cache() {
  static Definitions definitions;
  return definitions;
}

// The part before the first slash names a root and Transform::Find gets the rest: "Menu/Panel/Ok"
// looks for "Panel/Ok" under "Menu". Roots may share a name, so a miss under one goes on to the
// next. Returns null if nothing matches.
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

void Place(GameObject& object, const ObjectDefinition& definition) {
  object.transform->SetLocalPosition(definition.position);
  object.transform->SetLocalEulerAngles(definition.eulerAngles);
  object.transform->SetLocalScale(definition.scale);
  // An entry that leaves active unset keeps what the template chose.
  if (definition.active) object.SetActive(*definition.active);
}

}  // namespace

// Stamps objects out of definitions, one object a step, without recursion,
// so that a build can stop after any object and go on in a later frame.
// Each placed template resolves its references within its own copy, as the
// template file names them; the document's own references resolve at the end.
class SceneBuild::Stamper final : public FieldReadContext {
 public:
  // The first scope is the document's own and stays open until Finish, which fills in its roots.
  Stamper(const std::string& label, std::vector<const ObjectDefinition*> roots)
      : roots_(std::move(roots)) {
    scopes_.push_back(Scope{&label, {}, {}});
  }

  // Builds one object; false once none is left.
  bool Step() {
    // Closing a frame builds nothing, so the loop goes on until it has built an object or has
    // neither frames nor roots left.
    while (!stack_.empty() || nextRoot_ < roots_.size()) {
      if (stack_.empty()) {
        Begin(*roots_[nextRoot_++], nullptr);
        return true;
      }
      Frame& top = stack_.back();
      if (!top.closesTemplate && top.nextChild < top.definition->children.size()) {
        // nextChild advances before Begin, which pushes onto stack_ and may leave top dangling.
        // Nothing uses top after that.
        const ObjectDefinition& child = top.definition->children[top.nextChild++];
        Begin(child, top.object);
        return true;
      }
      End();
    }
    return false;
  }

  // Once Step returns false the stack is empty, so the template scopes are resolved and popped and
  // the document's scope is the one left. Its roots are listed this late because a reference may
  // lead to a root built after it.
  std::vector<std::unique_ptr<GameObject>> Finish() {
    while (Step()) {
    }
    for (const auto& root : builtRoots_) scopes_.front().roots.push_back(root.get());
    Resolve(scopes_.front());
    return std::move(builtRoots_);
  }

  std::size_t built() const { return built_; }

  // Called while Fill reads a field, with current_ set to that field. The innermost open scope
  // takes the reference, so a template's paths are looked up in its own copy.
  void DeferReference(const std::string& path, std::function<void(GameObject*)> assign) override {
    scopes_.back().pending.push_back({path, std::move(assign), &current_->pointer});
  }

  PrefabRef LoadPrefab(const std::string& name) override { return LoadTemplateDefinition(name); }

 private:
  struct Pending {
    std::string path;
    std::function<void(GameObject*)> assign;
    const std::string* pointer;
  };
  struct Scope {
    const std::string* label;
    std::vector<GameObject*> roots;
    std::vector<Pending> pending;
  };
  struct Frame {
    const ObjectDefinition* definition;
    GameObject* object;
    std::size_t nextChild;
    // The frame of a placed template: when it ends, the copy resolves its
    // references and takes the entry's name and placement.
    bool closesTemplate;
  };

  // Follows a chain of placed templates down to the definition with the real body; the whole chain
  // makes one object. If a scene entry places template A, whose root places template B, entries
  // holds the scene entry and A's root, and the object is made from B's root.
  void Begin(const ObjectDefinition& definition, GameObject* parent) {
    const ObjectDefinition* body = &definition;
    std::vector<const ObjectDefinition*> entries;
    for (; body->placed; body = &body->placed->root()) entries.push_back(body);
    auto owned = std::make_unique<GameObject>(body->name);
    GameObject* object = owned.get();
    // Pushed from the outside in, so they close from the inside out. In that example B's
    // references resolve under B's root name, then the object takes A's root name for A's
    // references, and last the scene entry's name.
    for (const ObjectDefinition* entry : entries) {
      scopes_.push_back(Scope{&entry->placed->label(), {object}, {}});
      stack_.push_back(Frame{entry, object, 0, true});
    }
    // Must follow the scope pushes, as references met in Fill go to the last scope. If a field is
    // refused, owned destroys the object.
    Fill(*object, *body);
    if (parent) {
      World::AdoptChild(parent, std::move(owned));
    } else {
      builtRoots_.push_back(std::move(owned));
    }
    // Pushed last, so the children are built before this object's template frames close.
    stack_.push_back(Frame{body, object, 0, false});
    ++built_;
  }

  void End() {
    // A copy, because pop_back destroys the frame on the stack.
    const Frame frame = stack_.back();
    stack_.pop_back();
    if (!frame.closesTemplate) return;
    // Must come before the rename: paths inside a template begin with the root name from its own
    // file.
    Resolve(scopes_.back());
    scopes_.pop_back();
    frame.object->name = frame.definition->name;
    Place(*frame.object, *frame.definition);
  }

  void Fill(GameObject& object, const ObjectDefinition& body) {
    object.tag = body.tag;
    Place(object, body);
    for (const ComponentDefinition& definition : body.components) {
      Component* component = object.AddComponent(*definition.type);
      if (definition.enabled) component->SetEnabled(*definition.enabled);
      for (const FieldDefinition& field : definition.fields) {
        // A field with a ready setter needs neither its JSON value nor this context.
        if (field.set) {
          field.set(*component);
          continue;
        }
        current_ = &field;
        try {
          field.field->read(*component, field.value, *this);
        } catch (const std::exception& error) {
          // The innermost label names the template file that holds the field, not the scene that
          // places it.
          Fail(*scopes_.back().label, field.pointer, error.what());
        }
      }
    }
  }

  void Resolve(Scope& scope) {
    for (const Pending& pending : scope.pending) {
      GameObject* target = FindInRoots(scope.roots, pending.path);
      if (!target) {
        Fail(*scope.label, *pending.pointer,
             "reference " + QuoteForMessage(pending.path) + " leads nowhere");
      }
      try {
        pending.assign(target);
      } catch (const FieldError& error) {
        Fail(*scope.label, *pending.pointer, error.what());
      }
    }
    scope.pending.clear();
  }

  [[noreturn]] static void Fail(const std::string& label, const std::string& pointer,
                                const std::string& message) {
    throw SceneError(label + ": " + PathForMessage(pointer) + ": " + message);
  }

  std::vector<const ObjectDefinition*> roots_;
  std::size_t nextRoot_ = 0;
  std::vector<std::unique_ptr<GameObject>> builtRoots_;
  std::vector<Frame> stack_;
  std::vector<Scope> scopes_;
  const FieldDefinition* current_ = nullptr;
  std::size_t built_ = 0;
};

AssetCatalog& AssetCatalog::Get() {
  static AssetCatalog catalog;
  return catalog;
}

// Parsed definitions are dropped because the same name may now lead to another file. In-memory
// scene texts stay.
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

// The first hit wins: in-memory texts, then the scene sets in their given order, then the scenes
// folder. With sets "a" and "b", "Level" is tried as a/Level.json, b/Level.json and Level.json.
// In-memory names skip the name check, since no path is made from them.
AssetCatalog::Source AssetCatalog::SceneSource(const std::string& name) const {
  if (auto found = sceneTexts_.find(name); found != sceneTexts_.end()) {
    return {"scene " + QuoteForMessage(name), found->second, false};
  }
  CheckAssetName("scene", name);
  for (const std::string& set : sceneSets_) {
    const auto path = assetDir_ / "scenes" / set / (name + ".json");
    if (IsFile(path)) return {EscapeControl(path.string()), ReadFile(path), true};
  }
  const auto path = assetDir_ / "scenes" / (name + ".json");
  if (!IsFile(path)) throw SceneError("no scene named " + QuoteForMessage(name));
  return {EscapeControl(path.string()), ReadFile(path), true};
}

AssetCatalog::Source AssetCatalog::PrefabSource(const std::string& name) const {
  if (!HasPrefab(name)) throw SceneError("no template named " + QuoteForMessage(name));
  const auto path = assetDir_ / "prefabs" / (name + ".json");
  return {EscapeControl(path.string()), ReadFile(path), true};
}

// A forbidden name throws instead of giving false. PrefabSource relies on that before it forms its
// path.
bool AssetCatalog::HasPrefab(const std::string& name) const {
  CheckAssetName("template", name);
  return IsFile(assetDir_ / "prefabs" / (name + ".json"));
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
  // Directory iteration has no fixed order; sorting keeps the first error reported the same from
  // run to run.
  std::sort(files.begin(), files.end());
  return files;
}

// scene_ shares ownership of the definition, so the Stamper's pointers into it stay valid after
// the cache is cleared.
SceneBuild::SceneBuild(std::shared_ptr<const SceneDefinition> scene) : scene_(std::move(scene)) {
  std::vector<const ObjectDefinition*> roots;
  for (const ObjectDefinition& root : scene_->roots) roots.push_back(&root);
  stamper_ = std::make_unique<Stamper>(scene_->label, std::move(roots));
}

// Defined here, where Stamper is complete, as unique_ptr needs in order to delete it.
SceneBuild::~SceneBuild() = default;

bool SceneBuild::BuildObjects(std::size_t budget) {
  for (std::size_t i = 0; i < budget; ++i) {
    if (!stamper_->Step()) return false;
  }
  // Lets the call that builds the last object report the end itself. Frames may still be open
  // then; Finish closes them.
  return stamper_->built() < scene_->objectCount;
}

float SceneBuild::builtShare() const {
  // An empty scene counts as built, which also avoids dividing by zero.
  if (scene_->objectCount == 0) return 1.0f;
  return static_cast<float>(stamper_->built()) / static_cast<float>(scene_->objectCount);
}

std::vector<std::unique_ptr<GameObject>> SceneBuild::Finish() {
  return stamper_->Finish();
}

std::shared_ptr<const SceneDefinition> LoadSceneDefinition(const std::string& name) {
  AssetCatalog::Source source = AssetCatalog::Get().SceneSource(name);
  auto& byFile = Cache().scenesByFile;
  // The source is fetched even for a cached scene, because its label is the key. In-memory texts
  // bypass the cache, as AddSceneText can replace one under the same name.
  if (source.fromFile) {
    if (auto found = byFile.find(source.label); found != byFile.end()) return found->second;
  }
  auto scene =
      std::make_shared<const SceneDefinition>(ParseSceneDefinition(source.label, source.text));
  if (source.fromFile) byFile[source.label] = scene;
  return scene;
}

std::shared_ptr<const TemplateDefinition> LoadTemplateDefinition(const std::string& name,
                                                                 int baseDepth) {
  Definitions& cache = Cache();
  if (auto found = cache.templates.find(name); found != cache.templates.end()) {
    return found->second;
  }
  // If A places B and B places A, the second request for A arrives while A is still being parsed
  // and throws here instead of recursing without end.
  if (cache.templatesInProgress.count(name)) {
    throw SceneError("template " + QuoteForMessage(name) + " contains itself");
  }
  const AssetCatalog::Source source = AssetCatalog::Get().PrefabSource(name);
  cache.templatesInProgress.insert(name);
  try {
    auto definition = std::make_shared<const TemplateDefinition>(
        name, source.label, ParseTemplateObject(source.label, source.text, baseDepth));
    cache.templatesInProgress.erase(name);
    cache.templates[name] = definition;
    return definition;
  } catch (...) {
    // Without this, a template that failed once would be reported as containing itself on the next
    // try.
    cache.templatesInProgress.erase(name);
    throw;
  }
}

void RequireTemplateFile(const std::string& name) {
  if (!AssetCatalog::Get().HasPrefab(name))
    throw SceneError("no template named " + QuoteForMessage(name));
}

std::vector<std::unique_ptr<GameObject>> BuildScene(const std::string& name) {
  return SceneBuild(LoadSceneDefinition(name)).Finish();
}

// The prefab must be a TemplateDefinition, as those from LoadPrefab are; the static_cast doesn't
// check. One root goes in, so front() exists.
std::unique_ptr<GameObject> BuildPrefab(const Prefab& prefab) {
  const auto& definition = static_cast<const TemplateDefinition&>(prefab);
  auto roots = SceneBuild::Stamper(definition.label(), {&definition.root()}).Finish();
  return std::move(roots.front());
}

PrefabRef LoadPrefab(const std::string& name) {
  return LoadTemplateDefinition(name);
}

// Drops the parsed scenes too, not just the templates.
void ClearPrefabCache() {
  Cache() = Definitions();
}

void ValidateAssets() {
  std::vector<std::filesystem::path> files;
  try {
    files = AssetCatalog::Get().AllFiles();
  } catch (const std::filesystem::filesystem_error& error) {
    throw SceneError(EscapeControl(error.what()));
  }
  auto& byFile = Cache().scenesByFile;
  for (const auto& path : files) {
    if (path.parent_path().filename() == "prefabs") {
      (void)LoadTemplateDefinition(path.stem().string());
      continue;
    }
    const std::string label = EscapeControl(path.string());
    if (!byFile.count(label)) {
      // The right side is evaluated first, so a scene that fails to parse leaves no empty entry in
      // the cache.
      byFile[label] =
          std::make_shared<const SceneDefinition>(ParseSceneDefinition(label, ReadFile(path)));
    }
  }
}

}  // namespace curbside::detail
