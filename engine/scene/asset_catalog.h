// Where scene and template files are found, and the one error every fault
// in them becomes: a SceneError naming the file and the JSON path inside it.
#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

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

// The bytes of an asset file; SceneError when it cannot be read.
std::string ReadAssetFile(const std::filesystem::path& path);

}  // namespace curbside::detail
