// The frame loop's side of scene loading.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/scene.h"

namespace curbside::detail {

// Objects a background load builds per frame: under a millisecond of work
// for ordinary objects (about 0.7 us each when measured), counted rather than
// timed so that headless runs stay deterministic.
inline constexpr std::size_t kSceneObjectsPerFrame = 1000;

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
