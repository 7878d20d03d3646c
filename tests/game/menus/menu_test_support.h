// A fixture for the menu screens: the advertising services as the splash
// leaves them, a shipped scene loaded from assets/scenes, background loads
// that only note the scene asked for, and links that are logged instead of
// opened.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene_loads.h"
#include "game/ads/ads_test_support.h"
#include "support/scripted_load.h"

namespace curbside::testing {

inline constexpr const char* kTestIdentifier = "org.example.curbside";

class MenuTest : public AdsTest {
 protected:
  MenuTest() {
    detail::ApplicationConfig config;
    config.simulatedPlatform = RuntimePlatform::Android;
    config.forcedReachability = true;
    config.identifier = kTestIdentifier;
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
