// Scene and template definitions, parsed once from the catalogue's files and
// kept, and the check of every file before the first frame. Building objects
// from them is scene_build.h's.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/asset_catalog.h"
#include "engine/scene/scene_build.h"
#include "platform/engine/scene.h"

namespace curbside::detail {

// Definitions are parsed once and kept until the catalog is configured
// again. Scenes from files are kept; in-memory scene texts are parsed anew.
std::shared_ptr<const SceneDefinition> LoadSceneDefinition(const std::string& name);
// baseDepth: how deep the template's root sits where it is being placed.
std::shared_ptr<const TemplateDefinition> LoadTemplateDefinition(const std::string& name,
                                                                 int baseDepth = 0);
// Throws SceneError unless the name is allowed and a template file has it.
void RequireTemplateFile(const std::string& name);

PrefabRef LoadPrefab(const std::string& name);
void ClearPrefabCache();
// Parses and checks every scene and template file (types, fields, values,
// template names, references) without building them; throws SceneError at
// the first broken one.
void ValidateAssets();

}  // namespace curbside::detail
