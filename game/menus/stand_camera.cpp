/*
 * Recomputes the camera's field of view each frame from the stand's distance and the screen's
 * shape, with the angle read in Start as the lower limit.
 */
#include "game/menus/stand_camera.h"

#include <algorithm>
#include <cmath>

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(StandCamera, Field("stand", &StandCamera::stand),
                            Field("standWidth", &StandCamera::standWidth))

void StandCamera::Start() {
  if (auto* camera = GetComponent<Camera>()) designedFieldOfView_ = camera->fieldOfView;
}

void StandCamera::LateUpdate() {
  auto* camera = GetComponent<Camera>();
  if (!camera || !stand || Screen::height() <= 0) return;
  const float distance = glm::length(stand->transform->position() - transform->position());
  const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  // Starts from the designed angle, not the current one, so the view can narrow again.
  camera->fieldOfView = FieldOfViewFor(designedFieldOfView_, standWidth, distance, aspect);
}

float StandCamera::FieldOfViewFor(float least, float width, float distance, float aspect) {
  if (width <= 0.0f || distance <= 0.0f || aspect <= 0.0f) return least;
  // Width 6 at distance 6 and aspect 0.5: atan(3 / 3) is 45 degrees, doubled to 90. At aspect 2 it
  // is about 28, so a least of 60 wins.
  const float needed = glm::degrees(2.0f * std::atan(width * 0.5f / (distance * aspect)));
  return std::max(least, needed);
}

}  // namespace curbside
