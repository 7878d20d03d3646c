// Small 3D scenes for tests and benchmarks of the renderer: a few boxes on
// a ground plane under the sun, and a grid city of static boxes with cars
// driving through it.
#pragma once

#include <glm/glm.hpp>

#include "engine/render/mesh_library.h"
#include "engine/render/render_scene.h"

namespace curbside::testing {

// A camera view from eye towards target, 60 degrees high.
detail::RenderView LookAt(glm::vec3 eye, glm::vec3 target, float aspect);

// Boxes of 2 m stand on a 40 x 40 m ground plane; the sun comes from
// +x, +y, -z, so the boxes' tops are lit, their +z faces (seen by the
// camera) are not, and their shadows fall towards -x and +z.
namespace sunlit_boxes {
inline constexpr glm::vec3 kSunDirection{-1.0f, -1.5f, 0.6f};
inline constexpr glm::vec3 kEye{0.0f, 8.0f, 14.0f};
inline constexpr glm::vec3 kBoxCentres[] = {{-3, 1, 0}, {3, 1, -2}, {0, 1, -5}};
inline constexpr glm::vec4 kGroundColor{0.6f, 0.62f, 0.6f, 1.0f};
inline constexpr glm::vec4 kBoxColor{0.85f, 0.8f, 0.75f, 1.0f};
}  // namespace sunlit_boxes
detail::RenderScene SunlitBoxes(detail::MeshLibrary& meshes, float aspect);

// staticBoxes buildings on a grid of 8 m (static), movingItems cars along
// the streets at a time in seconds, seen from above one corner.
detail::RenderScene BoxCity(detail::MeshLibrary& meshes, int staticBoxes, int movingItems,
                            float aspect, float time);

}  // namespace curbside::testing
