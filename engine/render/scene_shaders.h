// GLSL (GLES 3.0 subset) of the 3D pass: lit meshes and the shadow map's depth.
#pragma once

namespace curbside::detail {

// Per vertex: position, normal, uv, colour; per instance: the model matrix
// and a tint. The normal is scaled back by the squared axis lengths, which
// is the inverse transpose for any rotation and scale without shear. The
// light is worked out per vertex (the city's faces are flat, so it is the
// same) and the vertex colour taken into it, leaving the fragments only
// the shadow and the texture. The 3D pass draws opaque: alpha is not kept.
inline constexpr const char* kSceneVertexShader = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aTint;
uniform vec4 uSunDirection;
uniform vec4 uSunColor;
uniform vec4 uSkyColor;
uniform vec4 uGroundColor;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec4 uShadow;
out vec2 vUv;
out vec3 vAmbient;   // the albedo in the ambient light
out vec3 vSunLight;  // the albedo in the sunlight, where no shadow falls
out vec3 vShadowPosition;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  mat3 linear = mat3(model);
  vec3 squared = max(vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]),
                          dot(linear[2], linear[2])), vec3(1e-12));
  vec3 normal = normalize(linear * (aNormal / squared));
  vUv = aUv;
  vec3 albedo = aColor.rgb * aTint.rgb;
  vAmbient = albedo * mix(uGroundColor.rgb, uSkyColor.rgb, normal.y * 0.5 + 0.5);
  vSunLight = albedo * uSunColor.rgb * max(dot(normal, uSunDirection.xyz), 0.0);
  // Moved along the normal by about a texel, so that a surface does not
  // shadow itself where the map's depth steps.
  vShadowPosition = (uShadowMatrix * vec4(world.xyz + normal * uShadow.y, 1.0)).xyz;
  gl_Position = uViewProjection * world;
}
)";

// uShadow: y normal offset in metres, z strength, w one texel of the map
// in its 0..1 coordinates. Compiled once per shadow mode (SHADOWS 0 none,
// 1 hard, 2 soft) and with or without TEXTURED (most of the city has no
// texture): software renderers run both sides of a branch, so a lookup
// that a branch skips still costs, and only a variant without it is cheap.
inline constexpr const char* kSceneFragmentShader = R"(
precision highp float;
precision highp sampler2DShadow;
in vec2 vUv;
in vec3 vAmbient;
in vec3 vSunLight;
in vec3 vShadowPosition;
uniform vec4 uShadow;
uniform sampler2D uBaseColor;
uniform sampler2DShadow uShadowMap;
layout(location = 0) out vec4 fragColor;
float LitShare() {
#if SHADOWS == 0
  return 1.0;
#else
  vec3 p = vShadowPosition;
#if SHADOWS == 1
  float lit = texture(uShadowMap, p);
#else
  float lit = 0.0;
  for (int y = -1; y <= 1; ++y) {
    for (int x = -1; x <= 1; ++x) {
      lit += texture(uShadowMap, p + vec3(vec2(x, y) * uShadow.w * 1.5, 0.0));
    }
  }
  lit /= 9.0;
#endif
  // Beyond the map nothing is known to shade the surface.
  bool outside = p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0;
  return outside ? 1.0 : lit;
#endif
}
void main() {
  vec3 color = vAmbient + vSunLight * (1.0 - uShadow.z * (1.0 - LitShare()));
#ifdef TEXTURED
  color *= texture(uBaseColor, vUv).rgb;
#endif
  fragColor = vec4(color, 1.0);
}
)";

inline constexpr const char* kDepthVertexShader = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProjection;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kDepthFragmentShader = R"(
precision mediump float;
void main() {}
)";

}  // namespace curbside::detail
