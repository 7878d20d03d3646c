// Building object trees from parsed definitions, in two passes: create every
// object and component and set plain fields, then resolve the references
// between objects. A build can stop after any object and go on later, which
// is how a background load spreads a scene over frames.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene.h"

namespace curbside::detail {

class TemplateDefinition;
struct SceneDefinition;

// A scene built outside the world, a share of its objects at a time.
class SceneBuild {
 public:
  explicit SceneBuild(std::shared_ptr<const SceneDefinition> scene);
  ~SceneBuild();
  // Builds up to `budget` more objects; returns false once all are built.
  bool BuildObjects(std::size_t budget);
  float builtShare() const;
  // Builds what is left, resolves references and hands the roots over.
  // Throws SceneError.
  std::vector<std::unique_ptr<GameObject>> Finish();

  class Stamper;

 private:
  std::shared_ptr<const SceneDefinition> scene_;
  std::unique_ptr<Stamper> stamper_;
};

// Whole builds, for immediate loads and Instantiate.
std::vector<std::unique_ptr<GameObject>> BuildScene(const std::string& name);
std::unique_ptr<GameObject> BuildPrefab(const Prefab& prefab);

}  // namespace curbside::detail
