// Pieces of scene and template files, shared by the generated assets.
// Primitive meshes are one metre across and centred on their object, so an
// object's scale is the size of what it shows and of its collider; the
// cylinder and the capsule are two metres tall, so their objects take half
// the height as scale (TallScale) and colliders of two unit heights.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "tools/citygen/json_format.h"

namespace citygen {

// The mini-map draws its pins and route on a layer of its own; the other
// cameras draw every layer but that one.
inline constexpr int kMiniMapLayer = 8;
inline constexpr int kWithoutMiniMap = ~(1 << kMiniMapLayer);

double Round3(double value);
glm::dvec3 Round3(glm::dvec3 v);

Json Array(glm::dvec2 v);
Json Array(glm::dvec3 v);
Json Array(glm::dvec4 v);

Json Renderer(const char* mesh, glm::dvec4 color, bool castShadows = true);
// The scale that shows a cylinder or a capsule (along y) at this size.
glm::dvec3 TallScale(glm::dvec3 size);
// The unit collider of an object scaled by TallScale.
Json TallCollider();
// For what never moves: the renderer merges it into batches once.
Json StaticRenderer(const char* mesh, glm::dvec4 color, bool castShadows = true);
// A unit box in the object's axes (the object's scale sizes it).
Json Collider(bool isTrigger = false);
Json BoxCollider(glm::dvec3 size, glm::dvec3 center, bool isTrigger = false);
Json Object(const std::string& name, glm::dvec3 position, glm::dvec3 scale, Json components,
            const std::string& tag = "");
Json Group(const std::string& name, Json children);
// Euler degrees of a turn about +y; 0 faces -z.
Json Rotation(double yaw);
Json Ref(const std::string& path);

}  // namespace citygen
