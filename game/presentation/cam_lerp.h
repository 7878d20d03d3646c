// A camera that glides between a row of viewpoints (the children of
// `parent`), stepped through by buttons.
#pragma once

#include "platform/engine.h"

namespace curbside {

class CamLerp : public Component {
  CURBSIDE_COMPONENT(CamLerp)

  Ref<Transform> parent;
  float t = 0.0f;
  float time2reach = 5.0f;
  int num = 0;

  void Update() override;
  void OnNext();
  void OnPrevious();
  Transform* GetNextPosition();

 private:
  int viewpointCount() const;
};

// Interpolates two points seen as vectors from the origin: their directions
// by angle, their lengths linearly; t is clamped to 0..1.
glm::vec3 SlerpVectors(const glm::vec3& from, const glm::vec3& to, float t);

}  // namespace curbside
