/*
 * Activates a panel, then punches its first child's scale; a panel without children is simply
 * shown.
 */
#include "game/menus/panel_opening.h"

#include "platform/tween.h"

namespace curbside {

void OpenPanel(GameObject* panel, float seconds) {
  panel->SetActive(true);
  Transform* frame = panel->transform;
  if (frame->childCount() > 0) {
    Tween::PunchScale(frame->GetChild(0)->gameObject, glm::vec3(1.5f, 1.5f, 0.0f), seconds);
  }
}

}  // namespace curbside
