// The showroom stage's camera: on a screen taller than the stage was laid
// out for, it widens its view so that the stand still fits across it.
#pragma once

#include "platform/engine.h"

namespace curbside {

class StandCamera : public Component {
  CURBSIDE_COMPONENT(StandCamera)

 public:
  Ref<GameObject> stand;
  float standWidth = 6.0f;  // metres across the stand kept in view

  void Start() override;
  // The window may turn or be resized at any time.
  void LateUpdate() override;

  // The vertical field of view that keeps `width` metres across at
  // `distance` in view on a screen of `aspect` (width / height), never
  // below `least`.
  static float FieldOfViewFor(float least, float width, float distance, float aspect);

 private:
  float designedFieldOfView_ = 60.0f;
};

}  // namespace curbside
