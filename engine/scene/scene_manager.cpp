/*
 * Carries out scene changes at one point in the frame and puts prefab copies into the running
 * world. Requests wait in one shared SceneLoads until ProcessSceneLoads runs: an immediate load is
 * done whole in that call, while a background load builds a limited number of objects per call. In
 * both cases the new roots are complete before they replace the running scene, so a build that
 * fails leaves that scene in place.
 */
#include <deque>
#include <optional>

#include "engine/core/world.h"
#include "engine/json/json_document.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_loads.h"
#include "platform/engine/application.h"

namespace curbside {

namespace detail {

namespace {

constexpr float kBuiltProgress = 0.9f;

class SceneLoadOperation final : public AsyncOperation {
 public:
  explicit SceneLoadOperation(std::string name) : name_(std::move(name)) {}
  float progress() const override { return progress_; }
  bool isDone() const override { return done_; }

  // One frame of background work; true once the operation has finished.
  bool Advance() {
    try {
      if (!build_) build_ = std::make_unique<SceneBuild>(LoadSceneDefinition(name_));
      // Activation waits for the call after the last object is built. With 2500 objects at 1000 a
      // call, progress goes 0.36, 0.72, 0.9, and the fourth call replaces the scene.
      if (progress_ >= kBuiltProgress) {
        Activate();
        return true;
      }
      build_->BuildObjects(kSceneObjectsPerFrame);
      progress_ = kBuiltProgress * build_->builtShare();
    } catch (const std::exception& error) {
      Debug::LogError("Scene " + QuoteForMessage(name_) + " couldn't be loaded: " + error.what());
      // A failed load also counts as done, with progress short of 1, so code waiting on isDone
      // goes on and the queue can move.
      done_ = true;
      return true;
    }
    return false;
  }

 private:
  void Activate() {
    auto roots = build_->Finish();
    build_.reset();
    World::Get().ReplaceScene(name_, std::move(roots));
    progress_ = 1.0f;
    done_ = true;
    Debug::Log("Loaded scene " + QuoteForMessage(name_));
  }

  std::string name_;
  std::unique_ptr<SceneBuild> build_;
  float progress_ = 0.0f;
  bool done_ = false;
};

struct SceneLoads {
  BackgroundLoader standIn;
  // A single slot: of several LoadScene calls before the next frame, the last wins.
  std::optional<std::string> immediate;
  // Worked off in order; the front one alone advances.
  std::deque<std::shared_ptr<SceneLoadOperation>> background;
};

SceneLoads& Loads() {
  static SceneLoads loads;
  return loads;
}

}  // namespace

void LoadSceneNow(const std::string& name) {
  auto roots = BuildScene(name);
  World::Get().ReplaceScene(name, std::move(roots));
  Debug::Log("Loaded scene " + QuoteForMessage(name));
}

void ProcessSceneLoads() {
  SceneLoads& loads = Loads();
  if (loads.immediate) {
    const std::string name = *loads.immediate;
    // Cleared before loading, so that a LoadScene made while the new scene comes in is kept for
    // the next frame.
    loads.immediate.reset();
    try {
      LoadSceneNow(name);
    } catch (const std::exception& error) {
      Debug::LogError("Scene " + QuoteForMessage(name) + " couldn't be loaded: " + error.what());
    }
  }
  if (!loads.background.empty() && loads.background.front()->Advance()) {
    loads.background.pop_front();
  }
}

void ResetSceneLoads() {
  Loads() = SceneLoads();
}

void OverrideBackgroundLoads(BackgroundLoader loader) {
  Loads().standIn = std::move(loader);
}

}  // namespace detail

void SceneManager::LoadScene(const std::string& name) {
  detail::Loads().immediate = name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  if (detail::Loads().standIn) return detail::Loads().standIn(name);
  auto operation = std::make_shared<detail::SceneLoadOperation>(name);
  detail::Loads().background.push_back(operation);
  return operation;
}

std::string SceneManager::activeSceneName() {
  return detail::World::Get().sceneName();
}

GameObject* Instantiate(const Prefab& original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent) {
  std::unique_ptr<GameObject> copy = detail::BuildPrefab(original);
  // Stays valid after the moves below, which pass on ownership without moving the object.
  GameObject* object = copy.get();
  auto& world = detail::World::Get();
  if (parent) {
    detail::World::AdoptChild(parent->gameObject, std::move(copy));
    object->transform->SetPositionAndRotation(position, rotation);
    world.PropagateActive(object);
  } else {
    object->transform->SetPositionAndRotation(position, rotation);
    world.AddSceneRoot(std::move(copy));
  }
  return object;
}

}  // namespace curbside
