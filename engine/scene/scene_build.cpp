/*
 * Builds object trees by walking definitions depth first with an explicit stack of frames.
 * SceneBuild keeps the parsed scene alive and drives a Stamper, which creates one object per step
 * and collects references in scopes: one for the document and one for each template copy still
 * open. A template's scope is resolved when its frame ends, the document's in Finish, which must
 * come last because it gives the roots away. BuildPrefab runs the same Stamper over a single
 * template root.
 */
#include "engine/scene/scene_build.h"

#include "engine/core/world.h"
#include "engine/json/json_document.h"
#include "engine/scene/asset_catalog.h"
#include "engine/scene/scene_definition.h"
#include "engine/scene/scene_loader.h"

namespace curbside::detail {

namespace {

void Place(GameObject& object, const ObjectDefinition& definition) {
  object.transform->SetLocalPosition(definition.position);
  object.transform->SetLocalEulerAngles(definition.eulerAngles);
  object.transform->SetLocalScale(definition.scale);
  // An entry that says nothing about the flag leaves the object as it is, so a placed template
  // whose root is inactive stays inactive.
  if (definition.active) object.SetActive(*definition.active);
}

}  // namespace

// Stamps objects out of definitions, one object a step, without recursion,
// so that a build can stop after any object and go on in a later frame.
// Each placed template resolves its references within its own copy, as the
// template file names them; the document's own references resolve at the end.
class SceneBuild::Stamper final : public FieldReadContext {
 public:
  Stamper(const std::string& label, std::vector<const ObjectDefinition*> roots)
      : roots_(std::move(roots)) {
    // The document's scope stays at the bottom of the stack. Scopes and pending references point
    // into the definitions, which must outlive the Stamper.
    scopes_.push_back(Scope{&label, {}, {}});
  }

  // Builds one object; false once none is left.
  bool Step() {
    // Children come before the next sibling: a root A with children B and C, where B has a child
    // D, is built as A, B, D, C. Finished frames are closed on the way to the next object and do
    // not count as steps.
    while (!stack_.empty() || nextRoot_ < roots_.size()) {
      if (stack_.empty()) {
        Begin(*roots_[nextRoot_++], nullptr);
        return true;
      }
      Frame& top = stack_.back();
      if (!top.closesTemplate && top.nextChild < top.definition->children.size()) {
        const ObjectDefinition& child = top.definition->children[top.nextChild++];
        // Begin pushes onto stack_, which may move its frames, so top must not be used after this
        // call.
        Begin(child, top.object);
        return true;
      }
      End();
    }
    return false;
  }

  std::vector<std::unique_ptr<GameObject>> Finish() {
    while (Step()) {
    }
    // The document's roots are known only now, and its references may lead from one root to
    // another.
    for (const auto& root : builtRoots_) scopes_.front().roots.push_back(root.get());
    Resolve(scopes_.front());
    return std::move(builtRoots_);
  }

  std::size_t built() const { return built_; }

  void DeferReference(const std::string& path, std::function<void(GameObject*)> assign) override {
    // Valid only while Fill is reading a field, since current_ supplies the JSON path for a later
    // error message.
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

  void Begin(const ObjectDefinition& definition, GameObject* parent) {
    const ObjectDefinition* body = &definition;
    std::vector<const ObjectDefinition*> entries;
    // A template's root may itself place a template. If entry E places T2, whose root R places T1,
    // the entries are E and R, and the body is T1's root.
    for (; body->placed; body = &body->placed->root()) entries.push_back(body);
    auto owned = std::make_unique<GameObject>(body->name);
    GameObject* object = owned.get();
    // Outer entries go in first, so inner ones close first and the outermost name and placement
    // win. The innermost scope is on top while Fill runs, matching the file that holds the body.
    for (const ObjectDefinition* entry : entries) {
      scopes_.push_back(Scope{&entry->placed->label(), {object}, {}});
      stack_.push_back(Frame{entry, object, 0, true});
    }
    // The object is filled while still owned here, so a field that throws destroys it before it
    // joins the tree.
    Fill(*object, *body);
    if (parent) {
      World::AdoptChild(parent, std::move(owned));
    } else {
      builtRoots_.push_back(std::move(owned));
    }
    stack_.push_back(Frame{body, object, 0, false});
    ++built_;
  }

  void End() {
    const Frame frame = stack_.back();
    stack_.pop_back();
    if (!frame.closesTemplate) return;
    // References resolve before the rename, while the root still has the name that the template's
    // paths use.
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
        // A decoded setter needs no JSON; other values are read anew because each copy has its own
        // targets.
        if (field.set) {
          field.set(*component);
          continue;
        }
        current_ = &field;
        try {
          field.field->read(*component, field.value, *this);
        } catch (const std::exception& error) {
          Fail(*scopes_.back().label, field.pointer, error.what());
        }
      }
    }
  }

  void Resolve(Scope& scope) {
    for (const Pending& pending : scope.pending) {
      GameObject* target = World::FindInRoots(scope.roots, pending.path);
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

SceneBuild::SceneBuild(std::shared_ptr<const SceneDefinition> scene) : scene_(std::move(scene)) {
  std::vector<const ObjectDefinition*> roots;
  for (const ObjectDefinition& root : scene_->roots) roots.push_back(&root);
  stamper_ = std::make_unique<Stamper>(scene_->label, std::move(roots));
}

// Defined here because destroying the unique_ptr needs the complete Stamper type.
SceneBuild::~SceneBuild() = default;

bool SceneBuild::BuildObjects(std::size_t budget) {
  for (std::size_t i = 0; i < budget; ++i) {
    if (!stamper_->Step()) return false;
  }
  // Counting reports the end in the same call that builds the last object: with 10 objects and a
  // budget of 10, the first call returns false. Template frames may still be open then; Finish
  // closes them.
  return stamper_->built() < scene_->objectCount;
}

float SceneBuild::builtShare() const {
  // An empty scene counts as done, which also avoids dividing by zero.
  if (scene_->objectCount == 0) return 1.0f;
  return static_cast<float>(stamper_->built()) / static_cast<float>(scene_->objectCount);
}

std::vector<std::unique_ptr<GameObject>> SceneBuild::Finish() {
  return stamper_->Finish();
}

std::vector<std::unique_ptr<GameObject>> BuildScene(const std::string& name) {
  return SceneBuild(LoadSceneDefinition(name)).Finish();
}

std::unique_ptr<GameObject> BuildPrefab(const Prefab& prefab) {
  // The cast is unchecked: the prefab must be a TemplateDefinition.
  const auto& definition = static_cast<const TemplateDefinition&>(prefab);
  auto roots = SceneBuild::Stamper(definition.label(), {&definition.root()}).Finish();
  return std::move(roots.front());
}

}  // namespace curbside::detail
