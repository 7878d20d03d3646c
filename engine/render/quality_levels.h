// What each quality level sets, for the renderer.
#pragma once

#include <span>

#include "platform/engine/rendering.h"

namespace curbside::detail {

struct QualityLevel {
  const char* name;
  LightShadows maxShadows;  // a light's own mode is lowered to this
  int shadowResolution;     // texels along each side of the shadow map
  float shadowDistance;     // metres from the camera that shadows reach
  int msaaSamples;          // 1: no anti-aliasing
  float drawDistance;       // metres; anything farther is not drawn
};

std::span<const QualityLevel> QualityLevels();
const QualityLevel& CurrentQualityLevel();

// What a light with the given mode casts at a level.
LightShadows EffectiveShadows(LightShadows light, const QualityLevel& level);

}  // namespace curbside::detail
