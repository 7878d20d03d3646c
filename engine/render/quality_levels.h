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

// Samples a pixel of the view takes at a level. A CPU renderer pays for
// each sample in full, which costs High more than half its frame rate, so
// it takes one.
int EffectiveSamples(const QualityLevel& level, bool softwareRenderer);

// What a light with the given mode casts at a level.
LightShadows EffectiveShadows(LightShadows light, const QualityLevel& level);

}  // namespace curbside::detail
