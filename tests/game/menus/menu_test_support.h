// A fixture for the menu screens: the advertising services as the splash
// leaves them, a shipped scene loaded from assets/scenes, background loads
// that only note the scene asked for, and links that are logged instead of
// opened.
#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/scene_loads.h"
#include "game/ads/ads_test_support.h"
#include "support/scripted_load.h"

namespace curbside::testing {

inline constexpr const char* kTestIdentifier = "org.example.curbside";
inline constexpr const char* kTestMoreGamesAddress = "https://example.org/games";

// An asset file as JSON, comments allowed; `path` is relative to assets/,
// e.g. "scenes/Game Play.json".
inline nlohmann::json AssetJson(const std::string& path) {
  std::ifstream file(std::string(CURBSIDE_ASSET_DIR) + "/" + path);
  std::stringstream text;
  text << file.rdbuf();
  return nlohmann::json::parse(text.str(), nullptr, true, true);
}

// A field of the first component of that type anywhere in a scene file
// (`scene` may name a set's scene, "placement-test/Game Play").
inline nlohmann::json SceneField(const std::string& scene, const std::string& type,
                                 const std::string& field) {
  std::vector<nlohmann::json> pending = {AssetJson("scenes/" + scene + ".json")};
  while (!pending.empty()) {
    const nlohmann::json node = pending.back();
    pending.pop_back();
    if (node.is_object() && node.value("type", "") == type && node.contains(field)) {
      return node[field];
    }
    if (node.is_structured()) {
      for (const auto& child : node) pending.push_back(child);
    }
  }
  return nullptr;
}

class MenuTest : public AdsTest {
 protected:
  MenuTest() {
    detail::ApplicationConfig config;
    config.simulatedPlatform = RuntimePlatform::Android;
    config.forcedReachability = true;
    config.identifier = kTestIdentifier;
    config.moreGamesAddress = kTestMoreGamesAddress;
    config.openUrlsForReal = false;
    detail::ConfigureApplication(config);
    LoadAdvertising();
    SetAllReady(true);
  }

  // Loads the shipped scene and runs its first frame (every Start).
  void LoadShipped(const std::string& scene) {
    detail::LoadSceneNow(scene);
    world.Step();
  }

  static GameObject& Object(const std::string& path) {
    GameObject* found = GameObject::Find(path);
    if (!found) throw std::runtime_error("no object " + path);
    return *found;
  }
  static void Press(const std::string& path) { Object(path).GetComponent<Button>()->Press(); }
  static bool Interactable(const std::string& path) {
    return Object(path).GetComponent<Button>()->interactable;
  }
  static std::string TextOf(const std::string& path) {
    return Object(path).GetComponent<Text>()->text;
  }

  ScriptedLoads loads;
};

}  // namespace curbside::testing
