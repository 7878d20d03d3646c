// A fresh engine for one test: empty running scene, virtual clock (1/60 s a
// frame), a temporary data directory with an open preference store, and no
// window. Only one may exist at a time.
#pragma once

#include <filesystem>
#include <string>

#include "engine/app/runtime.h"
#include "engine/ui/draw_list.h"
#include "platform/engine.h"

namespace curbside::testing {

class TestWorld {
 public:
  // Every frame builds the whole draw list, for tests that look at it.
  TestWorld() : TestWorld(WithDrawList()) {}
  // A frame loop of one's own, e.g. on the wall clock for benchmarks in a
  // window, or the headless game's, which leaves out what nothing draws.
  explicit TestWorld(const detail::RuntimeOptions& options);
  static detail::RuntimeOptions WithDrawList();
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  // A new root object of the running scene, active at once (Awake/OnEnable run).
  GameObject* CreateRoot(const std::string& name = "Root");
  // Builds a scene from JSON text (as a scene file) and makes it the running scene.
  void LoadSceneText(const std::string& sceneName, const std::string& json);
  void Step(int frames = 1);
  void StepSeconds(float unscaledSeconds);  // whole frames at the virtual step
  void PressKey(const std::string& name);   // down this frame, up the next
  void Click(const glm::vec2& position);    // pointer down and up at a screen point
  const std::filesystem::path& dataDir() const { return dataDir_; }
  // What the last frame drew: canvases, OnGUI labels and overlays.
  const detail::DrawList& drawList() const;
  detail::Runtime& runtime();

 private:
  std::filesystem::path dataDir_;
};

}  // namespace curbside::testing
