// The chase camera: trails the object tagged "Player" at a fixed horizontal
// distance, its heading and height lagging behind the vehicle's.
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

  void Start() override;
  void LateUpdate() override;
};

// The heading of a direction about +y in degrees: 0 along -z, growing
// counter-clockwise seen from above.
float HeadingDegrees(const glm::vec3& direction);

// Moves an angle in degrees towards another along the shorter way round.
float LerpAngle(float from, float to, float t);

}  // namespace curbside
