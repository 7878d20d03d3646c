/*
 * Switches the button on its own object, comparing the chosen level with the newest unlocked one
 * through LevelSelection::instance.
 */
#include "game/menus/temporary.h"

#include "game/menus/level_selection.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(Temporary, Operation("OnShow", &Temporary::OnShow),
                            Operation("OnHide", &Temporary::OnHide))

void Temporary::OnShow() {
  const LevelSelection* list = LevelSelection::instance.get();
  auto* button = GetComponent<Button>();
  // Without a level list or a Button here, the call changes nothing.
  if (!list || !button) return;
  if (list->unlockLevelNum >= list->levelNumber) button->interactable = true;
}

void Temporary::OnHide() {
  if (auto* button = GetComponent<Button>()) button->interactable = false;
}

}  // namespace curbside
