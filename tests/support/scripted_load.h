// A stand-in for the engine's background loader whose progress a test sets.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_loads.h"

namespace curbside::testing {

class ScriptedLoad final : public AsyncOperation {
 public:
  float progress() const override { return progress_; }
  bool isDone() const override { return done_; }
  void Set(float progress, bool done = false) {
    progress_ = progress;
    done_ = done;
  }

 private:
  float progress_ = 0.0f;
  bool done_ = false;
};

// Routes every background load to one scripted operation and notes the names asked for.
class ScriptedLoads {
 public:
  ScriptedLoads() {
    detail::OverrideBackgroundLoads([this](const std::string& name) {
      requested.push_back(name);
      return operation;
    });
  }
  ~ScriptedLoads() { detail::OverrideBackgroundLoads(nullptr); }
  ScriptedLoads(const ScriptedLoads&) = delete;
  ScriptedLoads& operator=(const ScriptedLoads&) = delete;

  std::shared_ptr<ScriptedLoad> operation = std::make_shared<ScriptedLoad>();
  std::vector<std::string> requested;
};

}  // namespace curbside::testing
