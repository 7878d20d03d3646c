// Scenes and templates loaded by name from JSON files, immediately or in
// the background with progress.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "platform/engine/reflection.h"

namespace curbside {

// A background scene load. Progress stops at 0.9 until the new scene has been
// activated; then isDone() is true and progress() is 1.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual float progress() const = 0;
  virtual bool isDone() const = 0;
};

class SceneManager {
 public:
  // Replaces the running scene at the end of the current (or, between
  // frames, the next) frame.
  static void LoadScene(const std::string& name);
  // Builds the scene over the next frames and replaces the running scene
  // once it is built.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Name of the running scene.
  static std::string activeSceneName();
};

// A template of objects, loaded from assets/prefabs/NAME.json.
class Prefab {
 public:
  virtual ~Prefab() = default;
  virtual const std::string& name() const = 0;
};

// Builds a copy of the template at a world position and rotation.
GameObject* Instantiate(const Prefab& original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent = nullptr);

}  // namespace curbside
