// The frame loop's side of the frame-system registry.
#pragma once

#include "engine/core/frame_systems.h"

namespace curbside::detail {

void RunBeforeFixedUpdateSystems();
void RunFixedSystems(float seconds);
void RunAfterInvokeSystems();
void NotifySceneUnloading();

}  // namespace curbside::detail
