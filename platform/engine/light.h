// The sun: a directional light that shines along its object's forward axis
// (-z), with the hemisphere ambient light of the scene beside it. The
// renderer takes the brightest enabled light on an active object; a scene
// without one has only the ambient light.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/reflection.h"
#include "platform/engine/rendering.h"

namespace curbside {

class Light : public Component {
  CURBSIDE_COMPONENT(Light)
  glm::vec4 color{1.0f, 0.96f, 0.88f, 1.0f};  // RGB used, 0 to 1
  float intensity = 1.0f;
  LightShadows shadows = LightShadows::Soft;  // the quality level may lower it
  float shadowStrength = 0.8f;                // share of the light a shadow takes away, 0 to 1
  // Ambient light on surfaces facing up (sky) and down (ground), blended between.
  glm::vec4 ambientSkyColor{0.42f, 0.48f, 0.58f, 1.0f};
  glm::vec4 ambientGroundColor{0.22f, 0.2f, 0.18f, 1.0f};
};

template <>
struct FieldCodec<LightShadows> {
  static void Read(LightShadows& out, const nlohmann::json& value, FieldReadContext&);
  static void Write(LightShadows value, nlohmann::json& out);
};

}  // namespace curbside
