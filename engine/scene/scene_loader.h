// Building object trees from scene and template files. Loading is two
// passes: create every object and component and set plain fields, then
// resolve the references between objects. Any fault in a file is a
// SceneError naming the file and the JSON path inside it.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/scene.h"

namespace curbside::detail {

class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where scene and template files are found. Scene sets (for example
// "placement-test") are subfolders of assets/scenes searched first.
class AssetCatalog {
 public:
  static AssetCatalog& Get();
  void Configure(const std::filesystem::path& assetDir, std::vector<std::string> sceneSets);
  // In-memory scenes, for tests; they win over files of the same name.
  void AddSceneText(const std::string& name, const std::string& json);
  void ClearSceneTexts();

  struct Source {
    std::string label;  // the file, as messages name it
    std::string text;
    bool fromFile = false;
  };
  // Throws SceneError for a missing file or a name that would leave the
  // asset folder (empty, over 200 characters, "/", "\\", "..", NUL).
  Source SceneSource(const std::string& name) const;
  Source PrefabSource(const std::string& name) const;
  bool HasPrefab(const std::string& name) const;
  std::vector<std::filesystem::path> AllFiles() const;

 private:
  std::filesystem::path assetDir_;
  std::vector<std::string> sceneSets_;
  std::map<std::string, std::string> sceneTexts_;
};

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

// Definitions are parsed once and kept until the catalog is configured
// again. Scenes from files are kept; in-memory scene texts are parsed anew.
std::shared_ptr<const SceneDefinition> LoadSceneDefinition(const std::string& name);
// baseDepth: how deep the template's root sits where it is being placed.
std::shared_ptr<const TemplateDefinition> LoadTemplateDefinition(const std::string& name,
                                                                 int baseDepth = 0);
// Throws SceneError unless the name is allowed and a template file has it.
void RequireTemplateFile(const std::string& name);

// Whole builds, for immediate loads and Instantiate.
std::vector<std::unique_ptr<GameObject>> BuildScene(const std::string& name);
std::unique_ptr<GameObject> BuildPrefab(const Prefab& prefab);
PrefabRef LoadPrefab(const std::string& name);
void ClearPrefabCache();
// Parses and checks every scene and template file (types, fields, values,
// template names, references) without building them; throws SceneError at
// the first broken one.
void ValidateAssets();

}  // namespace curbside::detail
