/*
 * Turns scene and template names into JSON text. A scene name is sought among the in-memory
 * scenes, then in the scene sets in their given order, then in the plain scenes folder; a template
 * name leads to one file under prefabs. Names pass one check before a path is built from them.
 * Configure sets the folder and sets that later lookups use.
 */
#include "engine/scene/asset_catalog.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/json/json_document.h"
#include "engine/scene/scene_loader.h"

namespace curbside::detail {

namespace {

constexpr std::size_t kMaxAssetNameLength = 200;

// Names become file names under the asset folder, so none may leave it.
void CheckAssetName(const char* kind, const std::string& name) {
  const auto refuse = [&](const std::string& why) {
    throw SceneError(std::string(kind) + " name " + QuoteForMessage(name) + " " + why);
  };
  if (name.empty()) refuse("is empty");
  if (name.size() > kMaxAssetNameLength) {
    refuse("is longer than " + std::to_string(kMaxAssetNameLength) + " characters");
  }
  // ".." is refused anywhere in a name, so "a..b" fails as well as "../a".
  for (const char* forbidden : {"..", "/", "\\"}) {
    if (name.find(forbidden) != std::string::npos)
      refuse("contains \"" + std::string(forbidden) + "\"");
  }
  // A C string ends at its first NUL, so the list above could not hold one.
  if (name.find('\0') != std::string::npos) refuse("contains a NUL character");
}

bool IsFile(const std::filesystem::path& path) {
  // With an error code, a failing query gives false instead of throwing.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::string ReadAssetFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SceneError(EscapeControl(path.string()) + ": cannot be read");
  std::ostringstream text;
  // An empty file sets the fail bit on text, yet str() still returns an empty string.
  text << in.rdbuf();
  return text.str();
}

AssetCatalog& AssetCatalog::Get() {
  static AssetCatalog catalog;
  return catalog;
}

void AssetCatalog::Configure(const std::filesystem::path& assetDir,
                             std::vector<std::string> sceneSets) {
  assetDir_ = assetDir;
  sceneSets_ = std::move(sceneSets);
  // Cached definitions are keyed by name or path and would otherwise outlive the folder they came
  // from.
  ClearPrefabCache();
}

void AssetCatalog::AddSceneText(const std::string& name, const std::string& json) {
  sceneTexts_[name] = json;
}

void AssetCatalog::ClearSceneTexts() {
  sceneTexts_.clear();
}

AssetCatalog::Source AssetCatalog::SceneSource(const std::string& name) const {
  // No path is made from an in-memory name, so it skips the name check. The false flag keeps the
  // loader from caching a text that AddSceneText may replace.
  if (auto found = sceneTexts_.find(name); found != sceneTexts_.end()) {
    return {"scene " + QuoteForMessage(name), found->second, false};
  }
  CheckAssetName("scene", name);
  for (const std::string& set : sceneSets_) {
    const auto path = assetDir_ / "scenes" / set / (name + ".json");
    if (IsFile(path)) return {EscapeControl(path.string()), ReadAssetFile(path), true};
  }
  const auto path = assetDir_ / "scenes" / (name + ".json");
  if (!IsFile(path)) throw SceneError("no scene named " + QuoteForMessage(name));
  return {EscapeControl(path.string()), ReadAssetFile(path), true};
}

AssetCatalog::Source AssetCatalog::PrefabSource(const std::string& name) const {
  if (!HasPrefab(name)) throw SceneError("no template named " + QuoteForMessage(name));
  const auto path = assetDir_ / "prefabs" / (name + ".json");
  return {EscapeControl(path.string()), ReadAssetFile(path), true};
}

bool AssetCatalog::HasPrefab(const std::string& name) const {
  // A refused name throws rather than giving false; PrefabSource relies on this for its own check.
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
  // Directory order is unspecified; sorting fixes which broken file is met first.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace curbside::detail
