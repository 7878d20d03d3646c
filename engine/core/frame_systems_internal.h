// The frame loop's side of the frame-system registry.
#pragma once

#include "engine/core/frame_systems.h"

namespace curbside::detail {

void RunFrameStartSystems();
void RunFixedSystems(float seconds);
void RunAfterInvokeSystems();
void RunAfterLateUpdateSystems();
void NotifySceneUnloading();

}  // namespace curbside::detail
