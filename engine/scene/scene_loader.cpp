/*
 * Loads definitions through one process-wide cache: the asset catalogue supplies the text, the
 * parser makes the tree, and the result is shared by later callers. Templates are keyed by name
 * and scenes by file label. ValidateAssets fills the same cache, so what it has parsed is not
 * parsed again until ClearPrefabCache empties it.
 */
#include "engine/scene/scene_loader.h"

#include <map>
#include <set>

#include "engine/json/json_document.h"
#include "engine/scene/scene_definition.h"

namespace curbside::detail {

namespace {

struct Definitions {
  std::map<std::string, std::shared_ptr<const TemplateDefinition>> templates;
  std::set<std::string> templatesInProgress;
  std::map<std::string, std::shared_ptr<const SceneDefinition>> scenesByFile;
};

Definitions& Cache() {
  static Definitions definitions;
  return definitions;
}

}  // namespace

std::shared_ptr<const SceneDefinition> LoadSceneDefinition(const std::string& name) {
  // The catalogue goes first because the cache key is the label of the file it picks, which
  // depends on the scene sets.
  AssetCatalog::Source source = AssetCatalog::Get().SceneSource(name);
  auto& byFile = Cache().scenesByFile;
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
  // If loading A leads to B and B leads back to A, A is still in this set and the load throws
  // instead of recursing without end.
  if (cache.templatesInProgress.count(name)) {
    throw SceneError("template " + QuoteForMessage(name) + " contains itself");
  }
  const AssetCatalog::Source source = AssetCatalog::Get().PrefabSource(name);
  // Marked only after the source was found, so a missing file leaves no mark behind.
  cache.templatesInProgress.insert(name);
  try {
    auto definition = std::make_shared<const TemplateDefinition>(
        name, source.label, ParseTemplateObject(source.label, source.text, baseDepth));
    cache.templatesInProgress.erase(name);
    cache.templates[name] = definition;
    return definition;
  } catch (...) {
    // Without this, a later attempt after a failed parse would be reported as a template
    // containing itself.
    cache.templatesInProgress.erase(name);
    throw;
  }
}

void RequireTemplateFile(const std::string& name) {
  if (!AssetCatalog::Get().HasPrefab(name))
    throw SceneError("no template named " + QuoteForMessage(name));
}

PrefabRef LoadPrefab(const std::string& name) {
  return LoadTemplateDefinition(name);
}

void ClearPrefabCache() {
  // A SceneBuild in progress keeps its scene through its own shared_ptr. Clearing during a
  // template parse would also lose the marks that detect cycles.
  Cache() = Definitions();
}

void ValidateAssets() {
  std::vector<std::filesystem::path> files;
  try {
    files = AssetCatalog::Get().AllFiles();
  } catch (const std::filesystem::filesystem_error& error) {
    // Failures while walking the folders become SceneError, so callers handle them like a broken
    // file.
    throw SceneError(EscapeControl(error.what()));
  }
  auto& byFile = Cache().scenesByFile;
  for (const auto& path : files) {
    if (path.parent_path().filename() == "prefabs") {
      (void)LoadTemplateDefinition(path.stem().string());
      continue;
    }
    // This must match the label SceneSource gives the same file, or LoadSceneDefinition would miss
    // the entry and parse again.
    const std::string label = EscapeControl(path.string());
    if (!byFile.count(label)) {
      byFile[label] =
          std::make_shared<const SceneDefinition>(ParseSceneDefinition(label, ReadAssetFile(path)));
    }
  }
}

}  // namespace curbside::detail
