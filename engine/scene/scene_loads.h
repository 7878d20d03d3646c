// The frame loop's side of scene loading.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/scene.h"

namespace curbside::detail {

// Runs the loads asked for so far; the frame loop calls it once a frame,
// after the deferred destroys.
void ProcessSceneLoads();
// Replaces the running scene at once (between frames). Throws SceneError.
void LoadSceneNow(const std::string& name);
// Forgets every pending load and any override.
void ResetSceneLoads();
// Lets tests stand in for the background loader.
using BackgroundLoader = std::function<std::shared_ptr<AsyncOperation>(const std::string&)>;
void OverrideBackgroundLoads(BackgroundLoader loader);

}  // namespace curbside::detail
