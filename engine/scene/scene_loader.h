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

  // The file's label for messages and its text. Throws SceneError.
  std::pair<std::string, std::string> SceneSource(const std::string& name) const;
  std::pair<std::string, std::string> PrefabSource(const std::string& name) const;
  std::vector<std::filesystem::path> AllFiles() const;

 private:
  std::filesystem::path assetDir_;
  std::vector<std::string> sceneSets_;
  std::map<std::string, std::string> sceneTexts_;
};

// A scene built outside the world, root by root.
class SceneBuild {
 public:
  SceneBuild(const std::string& label, const std::string& text);
  ~SceneBuild();
  // Builds the next root entry; returns false when none are left.
  bool BuildNextRoot();
  float builtShare() const;
  // Resolves references and hands the roots over. Throws SceneError.
  std::vector<std::unique_ptr<GameObject>> Finish();

  class Builder;

 private:
  std::unique_ptr<Builder> builder_;
  nlohmann::json document_;
  std::size_t nextRoot_ = 0;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

// Whole builds, for immediate loads and validation.
std::vector<std::unique_ptr<GameObject>> BuildScene(const std::string& name);
std::unique_ptr<GameObject> BuildPrefab(const Prefab& prefab);
PrefabRef LoadPrefab(const std::string& name);
void ClearPrefabCache();
// Builds every scene and template file once and throws SceneError at the first broken one.
void ValidateAssets();

}  // namespace curbside::detail
