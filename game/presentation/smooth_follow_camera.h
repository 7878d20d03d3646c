// The chase camera: trails the object tagged "Player" at a fixed horizontal
// distance, its heading and height lagging behind the vehicle's. It never
// goes below `lowest` (the city sets it above the harbour's water, so that
// a taxi that sinks is watched from above the surface), and it comes in
// closer, at its height, when something solid stands between it and the
// vehicle, so that walls, trees and lamp posts never hide the vehicle or
// cut through the view. Its heading never trails the vehicle's by more
// than `mostLag` degrees, so that a tight turn is still watched from behind
// and not from the side.
#pragma once

#include "platform/engine.h"

namespace curbside {

class SmoothFollowCamera : public Component {
  CURBSIDE_COMPONENT(SmoothFollowCamera)

  Ref<Transform> target;
  float distance = 6.0f;
  float height = 1.5f;
  float heightDamping = 2.0f;
  float rotationDamping = 3.0f;
  Ref<GameObject> tempObj;
  float lowest = -1000.0f;  // units
  float mostLag = 180.0f;   // degrees

  void Start() override;
  void LateUpdate() override;
};

// The heading of a direction about +y in degrees: 0 along -z, growing
// counter-clockwise seen from above.
float HeadingDegrees(const glm::vec3& direction);

// Where a camera wanted at `camera` stands when solid things (not the
// player's own, not triggers) may stand between it and the target: at its
// height, on the line from above the target, short of the first of them.
glm::vec3 PulledIn(const glm::vec3& target, const glm::vec3& camera);

// Moves an angle in degrees towards another along the shorter way round.
float LerpAngle(float from, float to, float t);

// `heading` brought to within `mostLag` degrees of `wanted`, either side.
float TrailingHeading(float heading, float wanted, float mostLag);

}  // namespace curbside
